#pragma once
// The splitting monster: while above the attack line and above 600 hit points it halves
// itself at each monsters' turn; the copy stays where it stood and the splitter slides to
// the nearest free cell.
#include "battle/units/base_unit.h"

class StubUnit;

class FenlieUnit : public BaseUnit {
public:
    static constexpr int kSplitAbove = 600;
    static constexpr float kStubSearch = 1.5f;
    static constexpr float kSplitWait = 0.1f;
    static constexpr float kSlideTime = 0.1f;

    qv::Ref<FenlieUnit> mother;  // the unit it split from, set on a copy before it starts

    void Init() override;
    void initHpBar() override;
    bool CheckAttackCondition() override;
    void Attack() override;

private:
    qv::Routine Split(qv::Ref<StubUnit> stub);
};
