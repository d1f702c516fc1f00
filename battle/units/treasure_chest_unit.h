#pragma once
// The treasure-chest monster: takes no buffs and gives no energy orbs. Beaten, it takes the
// level's chest (its record and its pay saved together) and the chest window shows the pay.
#include "battle/units/base_unit.h"

class TreasureChestUnit : public BaseUnit {
public:
    // The board's id of the chest monster, left out of a level whose chest is taken.
    static constexpr int kMobId = 15;
    void die() override;
};
