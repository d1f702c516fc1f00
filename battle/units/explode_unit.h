#pragma once
// The exploding monster; the base refuses it the sheep buff.
#include "battle/units/base_unit.h"

class ExplodeUnit : public BaseUnit {
public:
    float explodDelay = 0.9f;
    int explodeDamage = 0;
    std::string blasteffect;
    float explodeDamageFactor = 1;
};
