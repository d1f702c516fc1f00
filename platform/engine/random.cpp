/*
 * A xorshift generator over four 32-bit words shared by the whole program. Every draw goes through
 * NextUInt, so the same seed replays the same results only if the calls also come in the same
 * order.
 */
#include "platform/engine/random.h"

namespace qv {
namespace {
uint32_t g_seed = 0;
uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
}  // namespace

void Random::InitState(uint32_t seed) {
    g_seed = seed;
    // Spread the seed over the state the same way each time.
    uint32_t x = seed;
    for (auto& w : s) {
        x = 1812433253u * (x ^ (x >> 30)) + 1;
        w = x;
    }
    // From an all-zero state xorshift would return 0 forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}
uint32_t Random::seed() { return g_seed; }
uint32_t Random::NextUInt() {
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}
float Random::value() {
    // 24 bits over [0, 2^24 - 1] so 1.0 is reachable.
    return float(NextUInt() >> 8) / float((1u << 24) - 1);
}
float Random::Range(float a, float b) { return a + (b - a) * value(); }
int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Subtracts in 64 bits, as b - a can exceed an int. Range(-3, 3) has span 6 and gives -3 to 2.
    uint32_t span = uint32_t(int64_t(b) - a);
    return int(int64_t(a) + NextUInt() % span);
}
Vector2 Random::insideUnitCircle() {
    // Points of the square outside the circle are thrown away, which keeps the rest evenly spread.
    // Each try uses two draws, so the number consumed varies.
    for (;;) {
        Vector2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

}  // namespace qv
