#pragma once
// The wandering monster: above the attack line it slides to a random free cell at each
// monsters' turn, leaving a free cell behind; the monsters' turn lets every wanderer act
// before the others.
#include "battle/units/base_unit.h"

class WanderUnit : public BaseUnit {
public:
    static constexpr float kWanderTime = 0.59f;

    bool CheckAttackCondition() override;
    void Attack() override;
    void Wander();
};
