#pragma once
// The chargers: once low enough on the board they run at the hero a fixed distance per
// frame, and take no more board steps. The boss keeps the boss's reach.
#include "battle/units/base_boss_unit.h"

namespace qv {
class AudioClip;
}

class ChargeUnit : public BaseUnit {
public:
    float chargeRange = 0;  // charges below world height -chargeRange
    float chargeSpeed = 0;  // distance per frame
    qv::AudioClip* chargeSound = nullptr;

    void moveForward() override;
    bool CheckAttackCondition() override;
    bool PreCheckAttackCondition() override;
    void Attack() override;
    void Charge();
    bool IsCharging() const { return isCharge; }

private:
    bool isCharge = false;
};

class ChargeBossUnit : public BaseBossUnit {
public:
    float chargeRange = 0;
    float chargeSpeed = 0;
    qv::AudioClip* chargeSound = nullptr;

    void moveForward() override;
    bool CheckAttackCondition() override;
    bool PreCheckAttackCondition() override;
    void Attack() override;
    bool IsCharging() const { return isCharge; }

private:
    bool isCharge = false;
};
