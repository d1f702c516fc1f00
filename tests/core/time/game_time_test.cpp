// Stored moments read back: the one fixed form and the forms older saves wrote.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/time/game_time.h"

namespace {
using qv::DateTime;

// One stored text and what it should read as. The name becomes part of the test's name, so it must
// be unique and made of letters and digits. When readable is false, read is not looked at.
struct StoredCase {
    const char* name;
    const char* stored;
    bool readable;
    DateTime read;
};
struct StoredMomentTest : ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredMomentTest, StoredMomentsReadBackInTheFixedAndOlderForms) {
    const StoredCase& c = GetParam();
    std::optional<DateTime> d = GameTime::ParseStoredMoment(c.stored);
    // Stops on a mismatch, so a text that should have been refused is not compared with the
    // placeholder moment.
    ASSERT_EQ(d.has_value(), c.readable);
    if (d) {
        EXPECT_EQ(d->ToString(), c.read.ToString());
    }
}

// A date without a time reads as midnight. The twelve-hour form puts the month first: 3:04:05 PM
// becomes 15:04:05, and 12:00:00 AM becomes hour 0. February 30 is refused, not carried over into
// March.
INSTANTIATE_TEST_SUITE_P(
    Forms, StoredMomentTest,
    ::testing::Values(StoredCase{"Fixed", "2026-06-11 10:00:05", true, DateTime::FromParts(2026, 6, 11, 10, 0, 5)},
                      StoredCase{"SlashDate", "2009/05/01", true, DateTime::FromParts(2009, 5, 1)},
                      StoredCase{"SlashDateTime", "2026/06/11 09:30:00", true, DateTime::FromParts(2026, 6, 11, 9, 30)},
                      StoredCase{"TwelveHourPm", "6/11/2026 3:04:05 PM", true, DateTime::FromParts(2026, 6, 11, 15, 4, 5)},
                      StoredCase{"TwelveHourMidnight", "6/11/2026 12:00:00 AM", true, DateTime::FromParts(2026, 6, 11)},
                      StoredCase{"NoSuchDay", "2026/02/30", false, {}},
                      StoredCase{"Words", "tomorrow", false, {}}, StoredCase{"Empty", "", false, {}}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
