#pragma once
// The base of the bosses: two by two cells, never in grass, and they reach the hero at
// local height -5.5 instead of -6.
#include "battle/units/base_unit.h"

class BaseBossUnit : public BaseUnit {
public:
    float attackY = -5.5f;

    void Init() override;
    bool IsReachEnd() override;

};
