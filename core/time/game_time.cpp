#include "core/time/game_time.h"

#include <cstdio>

#include "platform/engine/log.h"

using namespace qv;

std::optional<DateTime> GameTime::ReadMoment(const std::string& text, const char* what) {
    if (text.empty()) return std::nullopt;
    if (auto d = DateTime::Parse(text)) return d;
    Log::Error(std::string(what) + ": stored moment \"" + text.substr(0, 40) +
               "\" is not a date; it is taken as long ago");
    return DateTime{};
}

namespace {
bool IsPassed(DateTime now, const std::string& text, int64_t ticksAfter, TimeSpan& span, const char* what) {
    auto moment = GameTime::ReadMoment(text, what);
    if (!moment) return false;
    DateTime due{moment->ticks + ticksAfter};
    span = TimeSpan::Between(due, now);
    return now >= due;
}
}  // namespace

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

std::string GameTime::TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
