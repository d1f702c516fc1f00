#pragma once
// The device's date and time. Tests replace it with a fake clock they move by hand.
// A DateTime is local wall time counted in ticks of 100 ns from 0001-01-01 00:00:00,
// so stored tick counts and display texts keep their meaning across runs.
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

struct DateTime {
    int64_t ticks = 0;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromTicks(int64_t t) { return DateTime{t}; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime Date() const { return DateTime{ticks - ticks % kTicksPerDay}; }

    DateTime AddSeconds(double s) const { return DateTime{ticks + int64_t(s * kTicksPerSecond)}; }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400); }
    double SecondsSince(DateTime earlier) const { return double(ticks - earlier.ticks) / kTicksPerSecond; }

    // One fixed display format, "yyyy-MM-dd HH:mm:ss", that Parse reads back exactly.
    std::string ToString() const;
    static std::optional<DateTime> Parse(const std::string& text);
    // Also accepts "yyyy-MM-ddTHH:mm:ss" (command-line flag form).
    static std::optional<DateTime> ParseIso(const std::string& text);

    auto operator<=>(const DateTime&) const = default;
};

class Clock {
public:
    static DateTime Now();
    // A fake clock stands still until moved.
    static void SetFake(DateTime now);
    static void Advance(double seconds);
    static void UseReal();
    static bool IsFake();
};

}  // namespace qv
