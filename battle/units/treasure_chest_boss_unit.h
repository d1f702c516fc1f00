#pragma once
// The chest guardian: a boss whose death is the base death; unlike the chest monster it
// leaves the level's chest alone, takes buffs and gives energy orbs.
#include "battle/units/base_boss_unit.h"

class TreasureChestBossUnit : public BaseBossUnit {};
