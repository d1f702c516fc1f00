#pragma once
// The plain monster: the base behaviour and nothing of its own.
#include "battle/units/base_unit.h"

class Sample2 : public BaseUnit {};
