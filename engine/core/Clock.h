#pragma once
// The local wall clock in 100-ns ticks since 0001-01-01 00:00 (local time),
// the unit saved data uses. Injectable: tests fix it, the headless host
// starts it at the real time and then advances it with the run's own time.
#include <cstdint>

struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;
    // 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999, the calendar's range.
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;

    static DateTime FromTicks(int64_t t) { return {t}; }
    // Proleptic Gregorian calendar. A date or time outside the calendar (month 13,
    // 30 February, year 0, hour 24 ...) is logged and gives 0001-01-01 00:00.
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month); // 0 when month is not 1..12
    // Calendar fields of `ticks`; ticks outside the range continue the calendar
    // (year 0, 10000 ...) rather than fail.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;
    int DayOfWeek() const; // 0 = Sunday
    DateTime Date() const { return {ticks - ticks % TicksPerDay}; }
    DateTime AddSeconds(double s) const { return {ticks + static_cast<int64_t>(s * TicksPerSecond)}; }
    bool operator==(const DateTime&) const = default;
};

class Clock {
public:
    static int64_t NowTicks();
    static DateTime Now() { return DateTime::FromTicks(NowTicks()); }
    static DateTime Today() { return Now().Date(); }

    // The real local time (system clock with the local time-zone offset).
    static int64_t SystemTicks();
    // Stop following the system clock: Now is `ticks` until moved.
    static void SetFixed(int64_t ticks);
    // Moves a fixed clock forward (negative values move it back), to the nearest
    // tick and within the calendar's range. On the system clock it is logged and
    // ignored.
    static void AdvanceSeconds(double seconds);
    // Back to the system clock.
    static void UseSystem();
    static bool IsFixed();
};
