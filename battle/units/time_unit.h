#pragma once
// The time monster: its death stops time, so the next volley's end restarts the round
// without a monsters' turn.
#include "battle/units/base_unit.h"

class TimeUnit : public BaseUnit {
public:
    void die() override;
};
