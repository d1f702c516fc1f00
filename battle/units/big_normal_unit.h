#pragma once
// The big boss: the base behaviour with a boss's reach.
#include "battle/units/base_boss_unit.h"

class BigNormalUnit : public BaseBossUnit {};
