/*
 * Checks the engine's random numbers and clock through their static calls. Seeding comes first in
 * the random tests, so their draws repeat on each run. The clock tests turn date parts into text
 * and back, refuse malformed text, and drive a fake clock by hand.
 */
#include <gtest/gtest.h>

#include "platform/engine/clock.h"
#include "platform/engine/random.h"

using namespace qv;

TEST(Random, FloatRangesStayInsideAndIntRangesExcludeTheTop) {
    Random::InitState(7);
    // Both start outside the range on the far side, so the first draw replaces them.
    int minI = 99, maxI = -99;
    for (int i = 0; i < 200000; ++i) {
        int v = Random::Range(0, 3);
        minI = std::min(minI, v);
        maxI = std::max(maxI, v);
        float f = Random::Range(0.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_EQ(minI, 0);
    EXPECT_EQ(maxI, 2);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
    for (int i = 0; i < 1000; ++i) ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.f);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<uint32_t> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::NextUInt(), a[size_t(i)]);
}

TEST(Clock, DisplayTextParsesBackExactly) {
    DateTime d = DateTime::FromParts(2026, 12, 27, 10, 5, 9);
    EXPECT_EQ(d.ToString(), "2026-12-27 10:05:09");
    EXPECT_EQ(DateTime::Parse(d.ToString()), d);
    // Days count from 1: 31 December 2026 is day 365, so the 27th is 361.
    EXPECT_EQ(d.DayOfYear(), 361);
    EXPECT_EQ(d.DayOfWeek(), 0);  // a Sunday
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29).AddDays(1).ToString(), "2024-03-01 00:00:00");
    for (const char* bad : {"", "2026-13-01 00:00:00", "2026-02-30 00:00:00", "2026-12-27 10:05", "x2026-12-27 10:05:09"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    EXPECT_EQ(DateTime::ParseIso("2026-12-27T10:00:00"), DateTime::FromParts(2026, 12, 27, 10));
}

TEST(Clock, FakeClockStandsStillUntilMoved) {
    Clock::SetFake(DateTime::FromParts(2026, 1, 1));
    EXPECT_EQ(Clock::Now(), DateTime::FromParts(2026, 1, 1));
    Clock::Advance(90);
    EXPECT_EQ(Clock::Now().ToString(), "2026-01-01 00:01:30");
    // The clock is shared, so a fake left in place would reach later tests.
    Clock::UseReal();
    EXPECT_GT(Clock::Now().Year(), 2000);
}
