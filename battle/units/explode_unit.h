#pragma once
// The exploding monster: its death is a blast after explodDelay that hurts the monsters
// around it (not those in grass) 0.2 s later; at the bottom it blasts without hurting
// anyone. The base refuses it the sheep buff.
#include "battle/units/base_unit.h"

class ExplodeUnit : public BaseUnit {
public:
    static constexpr float kBlastRadius = 1;
    static constexpr float kDamageDelay = 0.2f;

    float explodDelay = 0.9f;
    int explodeDamage = 0;
    std::string blasteffect;
    float explodeDamageFactor = 1;  // not read

    void die() override;
    void BottomDie() override;
    void DieAttack();

    template <class M> static void Methods(M& m) {
        BaseUnit::Methods(m);
        m.add("DieAttack", &ExplodeUnit::DieAttack);
    }
    QV_METHODS(ExplodeUnit)

private:
    void Blast();
};
