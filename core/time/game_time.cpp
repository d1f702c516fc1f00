/*
 * Turns stored date text into moments and tests whether a waiting time counted from such a moment
 * has run out. The hour and minute tests convert their count to ticks and share one helper, which
 * gets its moment from ReadMoment, and that in turn from ParseStoredMoment. Nothing is kept
 * between calls: the current time is passed in by the caller.
 */
#include "core/time/game_time.h"

#include <cstdio>
#include <string>

#include "platform/engine/log.h"

using namespace qv;

std::optional<DateTime> GameTime::ReadMoment(const std::string& text, const char* what) {
    if (text.empty()) return std::nullopt;
    if (auto d = ParseStoredMoment(text)) return d;
    // The quoted text is cut to 40 characters, so a damaged save cannot flood the log.
    Log::Error(std::string(what) + ": stored moment \"" + text.substr(0, 40) +
               "\" is not a date; it is taken as long ago");
    return DateTime{};
}

namespace {
bool InRange(int y, int mo, int d, int h, int mi, int s) {
    return y >= 1 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 &&
           s <= 59;
}

// InRange allows day 31 in every month, so the day is compared again once the date is built.
std::optional<DateTime> Checked(int y, int mo, int d, int h, int mi, int s) {
    if (!InRange(y, mo, d, h, mi, s)) return std::nullopt;
    DateTime dt = DateTime::FromParts(y, mo, d, h, mi, s);
    if (dt.Day() != d) return std::nullopt;  // 2026/02/30 and the like
    return dt;
}
}  // namespace

std::optional<DateTime> GameTime::ParseStoredMoment(const std::string& text) {
    if (auto d = DateTime::Parse(text)) return d;
    // The longest older form takes 22 characters ("12/31/2025 11:59:59 PM"), so longer text is
    // dropped before any scan.
    if (text.size() > 40) return std::nullopt;
    // n receives the characters consumed through %n, which sscanf leaves out of its result.
    // Comparing it with len rejects trailing text: "2025/03/04 10:20" fills the date-only pattern
    // but stops at 10 of 16, and so goes on to the patterns with a time.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, n = 0;
    const char* c = text.c_str();
    const int len = int(text.size());
    // yyyy/MM/dd, with or without its time.
    if (std::sscanf(c, "%4d/%2d/%2d%n", &y, &mo, &d, &n) == 3 && n == len) return Checked(y, mo, d, 0, 0, 0);
    if (std::sscanf(c, "%4d/%2d/%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) == 6 && n == len)
        return Checked(y, mo, d, h, mi, s);
    if (std::sscanf(c, "%4d/%2d/%2d %2d:%2d%n", &y, &mo, &d, &h, &mi, &n) == 5 && n == len)
        return Checked(y, mo, d, h, mi, 0);
    // The twelve-hour form: M/d/yyyy h:mm:ss AM.
    char half[3] = {};
    // %2[AMP] also takes pairs such as "PA", hence the comparison with both words. The hour is
    // reduced modulo 12 before PM adds 12: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
    if (std::sscanf(c, "%2d/%2d/%4d %2d:%2d:%2d %2[AMP]%n", &mo, &d, &y, &h, &mi, &s, half, &n) == 7 && n == len &&
        h >= 1 && h <= 12 && (std::string(half) == "AM" || std::string(half) == "PM"))
        return Checked(y, mo, d, h % 12 + (half[0] == 'P' ? 12 : 0), mi, s);
    return std::nullopt;
}

namespace {
// Empty text leaves span untouched. Otherwise span is positive while waiting and zero or negative
// afterwards: a moment of 10:00 plus two hours is due at 12:00, so 11:30 gives 30 minutes and
// false, and 12:00 gives zero and true.
bool IsPassed(DateTime now, const std::string& text, int64_t ticksAfter, TimeSpan& span, const char* what) {
    auto moment = GameTime::ReadMoment(text, what);
    if (!moment) return false;
    DateTime due{moment->ticks + ticksAfter};
    span = TimeSpan::Between(due, now);
    return now >= due;
}
}  // namespace

// n is widened before multiplying, because one hour is already 36,000,000,000 ticks, more than a
// 32-bit int holds.
bool GameTime::IsPassedHours(DateTime timeNow, const std::string& lastLoginGameTime, int n, TimeSpan& timeSpan) {
    return IsPassed(timeNow, lastLoginGameTime, int64_t(n) * 3600 * DateTime::kTicksPerSecond, timeSpan,
                    "GameTime::IsPassedHours");
}

bool GameTime::IsPassedHours(DateTime timeNow, std::string lastLoginGameTime, int n) {
    TimeSpan ignored;
    return IsPassedHours(timeNow, lastLoginGameTime, n, ignored);
}

bool GameTime::IsPassedMinutes(DateTime timeNow, const std::string& lastTimeStamp, int n, TimeSpan& timeSpan) {
    return IsPassed(timeNow, lastTimeStamp, int64_t(n) * 60 * DateTime::kTicksPerSecond, timeSpan,
                    "GameTime::IsPassedMinutes");
}

// Longer values keep all their digits (123 gives "123"), and 16 bytes hold any 32-bit int with its
// sign.
std::string GameTime::TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
