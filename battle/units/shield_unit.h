#pragma once
// The shield monster: a normal shot that strikes it from below within its width is blocked
// (no damage, no combo); super shots, spells, buffs and blasts hurt it as any monster.
#include "battle/units/base_unit.h"

class ShieldUnit : public BaseUnit {
public:
    void takeDamage(int ballDamage, qv::Vector2 hitPoint, bool isBlock) override;
    using BaseUnit::takeDamage;
    void block(qv::Vector2 hitPoint);
};
