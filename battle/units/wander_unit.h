#pragma once
// The wandering monster; the monsters' turn lets every wanderer act before the others.
#include "battle/units/base_unit.h"

class WanderUnit : public BaseUnit {
public:
};
