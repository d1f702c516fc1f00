#pragma once
// The last animation state a monster asked for.
enum class UnitState { idle = 0, walk = 1, attack = 2, hit = 3, die = 4 };
