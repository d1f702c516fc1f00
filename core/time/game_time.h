#pragma once
// Date tests on stored moments, and the length of time between two moments.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/clock.h"

// A signed length of time in ticks of 100 ns.
struct TimeSpan {
    int64_t ticks = 0;

    static TimeSpan Between(qv::DateTime later, qv::DateTime earlier) { return TimeSpan{later.ticks - earlier.ticks}; }
    static TimeSpan FromSeconds(double s) { return TimeSpan{int64_t(s * qv::DateTime::kTicksPerSecond)}; }

    // The parts, each truncated toward zero: Hours 0..23 (days apart), Minutes 0..59,
    // Seconds 0..59; negative for a negative span.
    int Days() const { return int(ticks / qv::DateTime::kTicksPerDay); }
    int Hours() const { return int(ticks / (3600 * qv::DateTime::kTicksPerSecond) % 24); }
    int Minutes() const { return int(ticks / (60 * qv::DateTime::kTicksPerSecond) % 60); }
    int Seconds() const { return int(ticks / qv::DateTime::kTicksPerSecond % 60); }
    double TotalHours() const { return double(ticks) / (3600.0 * qv::DateTime::kTicksPerSecond); }
    double TotalMinutes() const { return double(ticks) / (60.0 * qv::DateTime::kTicksPerSecond); }
    double TotalSeconds() const { return double(ticks) / qv::DateTime::kTicksPerSecond; }

    auto operator<=>(const TimeSpan&) const = default;
};

class GameTime {
public:
    // A stored moment read back. Empty text: nothing. Text that does not parse is logged
    // and read as the earliest moment, so whatever waits on it counts as long due.
    static std::optional<qv::DateTime> ReadMoment(const std::string& text, const char* what);
    // A stored moment in the one fixed form, or in a form older saves wrote: "yyyy/MM/dd",
    // "yyyy/MM/dd HH:mm[:ss]" and "M/d/yyyy h:mm:ss AM|PM". Nothing for any other text.
    static std::optional<qv::DateTime> ParseStoredMoment(const std::string& text);

    // False for an empty text. Otherwise due := the moment + n hours, timeSpan := due -
    // timeNow, and true when timeNow >= due.
    static bool IsPassedHours(qv::DateTime timeNow, const std::string& lastLoginGameTime, int n, TimeSpan& timeSpan);
    static bool IsPassedHours(qv::DateTime timeNow, std::string lastLoginGameTime, int n);
    // The same with minutes.
    static bool IsPassedMinutes(qv::DateTime timeNow, const std::string& lastTimeStamp, int n, TimeSpan& timeSpan);

    // Two digits at least: 7 -> "07".
    static std::string TwoDigits(int v);
};
