#pragma once
// The local wall clock in 100-ns ticks since 0001-01-01 00:00 (local time),
// the unit saved data uses. Injectable: tests fix it, the headless host
// starts it at the real time and then advances it with the run's own time.
#include <cstdint>

struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;

    int64_t ticks = 0;

    static DateTime FromTicks(int64_t t) { return {t}; }
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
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
    // Moves a fixed clock forward (negative values move it back).
    static void AdvanceSeconds(double seconds);
    // Back to the system clock.
    static void UseSystem();
    static bool IsFixed();
};
