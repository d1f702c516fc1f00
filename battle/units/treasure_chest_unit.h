#pragma once
// The treasure-chest monster: takes no buffs and gives no energy orbs.
#include "battle/units/base_unit.h"

class TreasureChestUnit : public BaseUnit {
public:
    void die() override;
};
