/*
 * Converts between calendar dates and a count of 100 ns ticks, and supplies the current local
 * time. Two day-count functions carry the calendar arithmetic; the accessors, parsing and Clock
 * build on them. Parsing scans the fields, builds a date and converts it back to catch days the
 * month does not have. Clock returns either system time or a stored fake value, chosen by a plain
 * global flag with no locking.
 */
#include "platform/engine/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qv {
namespace {
// Days from 0001-01-01 for a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0..399. The calendar repeats
    // every 400 years, or 146097 days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year. The 153/5 factor reproduces the 31 and 30 day pattern: April,
    // month 1, starts at (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Check: 0001-01-01 has era 0 and doe 306, and 306 - 719468 + 719162 is 0.
    return era * 146097 + int64_t(doe) - 719468 + 719162;  // shift 1970 epoch to year 1
}
// The inverse of DaysFromCivil, with the same March-based year. Day 0 becomes doe 306, month index
// 10 and day 1, which the last lines turn into January of year 1.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z -= 719162;
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out of the count before dividing by 365, so the last day of a leap year
    // does not spill into the next.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}
bool g_fake = false;
DateTime g_fakeNow;
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // Ranges are not checked, and a day past the month's end rolls over: 2026-02-30 becomes
    // 2026-03-02. ParseWith relies on this to reject such dates.
    int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    return DateTime{days * kTicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond};
}
int DateTime::Year() const { int y, m, d; CivilFromDays(ticks / kTicksPerDay, y, m, d); return y; }
int DateTime::Month() const { int y, m, d; CivilFromDays(ticks / kTicksPerDay, y, m, d); return m; }
int DateTime::Day() const { int y, m, d; CivilFromDays(ticks / kTicksPerDay, y, m, d); return d; }
int DateTime::Hour() const { return int(ticks % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return int(ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return int(ticks % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::DayOfYear() const {
    // January 1 differs from itself by 0, hence the added 1.
    return int(ticks / kTicksPerDay - DaysFromCivil(Year(), 1, 1)) + 1;
}
int DateTime::DayOfWeek() const { return int((ticks / kTicksPerDay + 1) % 7); }  // 0001-01-01 was a Monday

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}
static std::optional<DateTime> ParseWith(const std::string& text, char sep) {
    int y, mo, d, h, mi, s;
    char c1, c2, c3, c4, c5;
    int n = 0;
    // The %n count is not among the 11 conversions. It records how far the scan got, so the length
    // comparison below rejects trailing text.
    if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d%c%2d%c%2d%c%2d%n", &y, &c1, &mo, &c2, &d, &c3, &h, &c4, &mi, &c5, &s, &n) != 11)
        return std::nullopt;
    if (size_t(n) != text.size() || c1 != '-' || c2 != '-' || c3 != sep || c4 != ':' || c5 != ':') return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1) return std::nullopt;
    DateTime dt = DateTime::FromParts(y, mo, d, h, mi, s);
    if (dt.Day() != d) return std::nullopt;  // 2026-02-30 and the like
    return dt;
}
std::optional<DateTime> DateTime::Parse(const std::string& text) { return ParseWith(text, ' '); }
std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
    auto r = ParseWith(text, 'T');
    return r ? r : ParseWith(text, ' ');
}

DateTime Clock::Now() {
    if (g_fake) return g_fakeNow;
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm lt{};
    localtime_r(&t, &lt);
    // The fraction of a second comes from the clock itself, as the broken-down time holds whole
    // seconds only.
    auto sub = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    DateTime dt = DateTime::FromParts(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
    // A microsecond is 10 ticks, so 250000 of them add 2,500,000 ticks, a quarter second.
    dt.ticks += sub * 10;
    return dt;
}
void Clock::SetFake(DateTime now) { g_fake = true; g_fakeNow = now; }
// Has no effect while the real clock is in use.
void Clock::Advance(double seconds) { if (g_fake) g_fakeNow = g_fakeNow.AddSeconds(seconds); }
void Clock::UseReal() { g_fake = false; }
bool Clock::IsFake() { return g_fake; }

}  // namespace qv
