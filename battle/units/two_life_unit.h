#pragma once
// The two-life monster: its first death leaves a tomb that shots pass through; at the next
// monsters' turn it stands up with full hit points, and its second death is for good.
#include "battle/units/base_unit.h"

class TwoLifeUnit : public BaseUnit {
public:
    static inline const std::string tombAnimName = "fenmu";
    static inline const std::string reviveAnimName = "fuhuo";

    bool CheckAttackCondition() override;
    void Attack() override;
    void die() override;
    void TemporaryDie();
    void StandUp();
    bool IsTemporaryDied() const { return isTemporaryDied; }

private:
    int extraLife = 1;
    bool isTemporaryDied = false;
};
