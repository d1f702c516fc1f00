#pragma once
// The one seeded random source. Range(float a, float b) includes both ends;
// Range(int a, int b) returns a .. b-1 (a when b <= a).
#include <cstdint>

#include "platform/engine/math.h"

namespace qv {

class Random {
public:
    static void InitState(uint32_t seed);
    static float value();  // 0..1, both ends included
    static float Range(float a, float b);
    static int Range(int a, int b);
    static Vector2 insideUnitCircle();
    static uint32_t NextUInt();
    static uint32_t seed();
};

}  // namespace qv
