/*
 * Converts tick counts to calendar fields and back, and supplies the current local time. Dates go
 * through a day number counted from 0001-01-01, using years that start in March so that a leap day
 * comes last. FromDate builds ticks from checked parts, while the field getters decode the ticks
 * anew on each call. NowTicks reads one shared state: the fixed value between SetFixed and
 * UseSystem, the system time otherwise. AdvanceSeconds moves the clock only while it is fixed.
 */
#include "engine/core/Clock.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

namespace {

// 1970-01-01 00:00 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kTicksPerHour = DateTime::TicksPerSecond * 3600;
constexpr int64_t kTicksPerMinute = DateTime::TicksPerSecond * 60;

struct ClockState {
    bool fixed = false;
    int64_t fixedTicks = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// C++ division truncates toward zero, so the quotient steps down when there is a remainder and the
// signs differ: -1 by 7 gives -1, not 0. This puts ticks before 0001-01-01 in the preceding day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return q;
}

int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

// Days between 0001-01-01 and the given proleptic Gregorian date (the civil
// calendar counted in 400-year eras that start on 1 March).
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // January and February belong to the previous March-based year, so 29 February ends a year and
    // never shifts a month's offset.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yoe = year - era * 400;
    const int64_t mp = month > 2 ? month - 3 : month + 9;
    // Days before the month, with March as 0: April gives 155 / 5 = 31, May 308 / 5 = 61.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 0000-03-01 is day -306 counted from 0001-01-01.
    return era * 146097 + doe - 306;
}

struct Civil {
    int64_t year;
    int month;
    int day;
    int64_t dayNumber; // days since 0001-01-01
};

Civil CivilFromTicks(int64_t ticks) {
    const int64_t dayNumber = FloorDiv(ticks, DateTime::TicksPerDay);
    const int64_t z = dayNumber + 306; // days since 0000-03-01
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days so that each year counts 365. The last term matters on an era's
    // final day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil: day 306 gives 1532 / 153 = 10, which is January.
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day, dayNumber};
}

int64_t TimeOfDay(int64_t ticks) {
    return FloorMod(ticks, DateTime::TicksPerDay);
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second) {
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
                       minute < 60 && second >= 0 && second < 60;
    if (!valid) {
        Debug::LogError("DateTime.FromDate: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                        std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                        ":" + std::to_string(second) + " is not a date of the calendar; using 0001-01-01");
        return {};
    }
    const int64_t days = DaysFromCivil(year, month, day);
    // The year limit of 9999 keeps this sum within MaxTicks, far from int64 overflow.
    return {days * TicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * TicksPerSecond};
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromTicks(ticks).year);
}
int DateTime::Month() const {
    return CivilFromTicks(ticks).month;
}
int DateTime::Day() const {
    return CivilFromTicks(ticks).day;
}
int DateTime::Hour() const {
    return static_cast<int>(TimeOfDay(ticks) / kTicksPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(TimeOfDay(ticks) / kTicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TimeOfDay(ticks) / TicksPerSecond % 60);
}

int DateTime::DayOfYear() const {
    const Civil c = CivilFromTicks(ticks);
    return static_cast<int>(c.dayNumber - DaysFromCivil(c.year, 1, 1) + 1);
}

// Adding 1 makes Sunday 0: day 0 gives 1, and day -1 gives 0.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>(FloorMod(FloorDiv(ticks, TicksPerDay) + 1, 7));
}

int64_t Clock::NowTicks() {
    const ClockState& s = State();
    return s.fixed ? s.fixedTicks : SystemTicks();
}

int64_t Clock::SystemTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
    const int64_t utcTicks =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The offset of the process time zone at this instant (daylight saving included).
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks, DateTime::TicksPerSecond));
    std::tm local{};
    long offsetSeconds = 0;
    // If the conversion fails, the offset stays 0 and the result is UTC.
    if (localtime_r(&seconds, &local) != nullptr) offsetSeconds = local.tm_gmtoff;
    return kUnixEpochTicks + utcTicks + static_cast<int64_t>(offsetSeconds) * DateTime::TicksPerSecond;
}

void Clock::SetFixed(int64_t ticks) {
    ClockState& s = State();
    s.fixed = true;
    s.fixedTicks = ticks;
}

void Clock::AdvanceSeconds(double seconds) {
    ClockState& s = State();
    if (!s.fixed) {
        Debug::LogWarning("Clock.AdvanceSeconds: the clock follows the system time; call SetFixed first");
        return;
    }
    // NaN would pass both range comparisons below and reach the integer cast, where its result is
    // undefined.
    if (!std::isfinite(seconds)) {
        Debug::LogError("Clock.AdvanceSeconds: " + std::to_string(seconds) + " seconds is not a time span");
        return;
    }
    // Work in doubles only for the span (the tick count itself exceeds a double's
    // exact range), and keep the result inside the calendar.
    const double span = std::round(seconds * static_cast<double>(DateTime::TicksPerSecond));
    const double room = static_cast<double>(DateTime::MaxTicks);
    // Limits the span before the cast, since an out-of-range double has no defined int64 value; a
    // product that overflowed to infinity is caught here too.
    const int64_t delta = static_cast<int64_t>(span > room ? room : (span < -room ? -room : span));
    int64_t next = 0;
    // SetFixed accepts any tick count, so the sum can still overflow; the sign of delta picks the
    // extreme, which the range check then pulls back to the calendar's end.
    if (__builtin_add_overflow(s.fixedTicks, delta, &next)) next = delta > 0 ? INT64_MAX : INT64_MIN;
    if (next > DateTime::MaxTicks || next < DateTime::MinTicks) {
        Debug::LogWarning("Clock.AdvanceSeconds: moving by " + std::to_string(seconds) +
                          " seconds leaves the calendar; the clock stops at its end");
        next = next > DateTime::MaxTicks ? DateTime::MaxTicks : DateTime::MinTicks;
    }
    s.fixedTicks = next;
}

void Clock::UseSystem() {
    State().fixed = false;
}

bool Clock::IsFixed() {
    return State().fixed;
}
