/*
 * Checks the conversion between calendar dates and tick counts, and the static clock, which either
 * follows the system or stands at a time set by a test. The calendar tests use DateTime alone and
 * need no fixture. Tests that fix the clock or change the time zone alter state shared by the
 * whole process, so they run on fixtures whose TearDown puts it back. Rejected input is checked
 * through LogCapture as well as through the result.
 */
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr int64_t kSecond = DateTime::TicksPerSecond;
constexpr int64_t kDay = DateTime::TicksPerDay;

class ClockTest : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so a fixed time does not leak into the next test.
    void TearDown() override { Clock::UseSystem(); }
};

// Runs with the process time zone set to `tz`, restoring the previous one after.
class ClockZoneTest : public ClockTest {
protected:
    void SetUp() override {
        // saved_ stays empty when TZ is unset; the text is copied because a later setenv may
        // invalidate the pointer from getenv.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            // A variable that was not there must be removed, since any value left in TZ would
            // override the system's default zone.
            unsetenv("TZ");
        }
        // The C library keeps the zone it last read, so it has to reread TZ after the change.
        tzset();
        ClockTest::TearDown();
    }
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // System ticks minus the UTC wall time, in whole seconds (a second boundary
    // may pass between the two readings, hence the rounding by the caller).
    static double OffsetFromUtcSeconds() {
        // The UTC reading comes first and drops its fraction, so the result lies at or slightly
        // above the true offset, by under a second plus the time between the readings.
        const int64_t before = static_cast<int64_t>(std::time(nullptr));
        const int64_t ticks = Clock::SystemTicks();
        constexpr int64_t kUnixEpoch = 621'355'968'000'000'000;
        return static_cast<double>(ticks - kUnixEpoch) / kSecond - static_cast<double>(before);
    }

private:
    std::optional<std::string> saved_;
};

} // namespace

TEST(ClockCalendar, KnownDates) {
    // dayOfYear counts from 1 and dayOfWeek from 0 for Sunday: 1 January 1970, a Thursday, is 4.
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t ticks;
        int dayOfYear, dayOfWeek;
    };
    // 29 February 2000 and 1 March 1900 are both day 60, as 31 + 29 and 31 + 28 + 1, because 1900
    // has no leap day. MaxTicks is the last tick of year 9999, so the second that holds it starts
    // kSecond - 1 ticks earlier.
    for (auto c : {
             Case{1, 1, 1, 0, 0, 0, 0, 1, 1},
             {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, 1, 4},
             {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000, 1, 6},
             {2000, 2, 29, 12, 0, 0, 630'874'224'000'000'000, 60, 2},
             {1900, 3, 1, 0, 0, 0, 599'317'056'000'000'000, 60, 4},
             {2024, 12, 31, 23, 59, 59, 638'712'863'990'000'000, 366, 2},
             {2023, 3, 15, 14, 30, 45, 638'144'874'450'000'000, 74, 3},
             {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - (kSecond - 1), 365, 5},
         }) {
        const DateTime d = DateTime::FromDate(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(d.ticks, c.ticks) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(d.Year(), c.year);
        EXPECT_EQ(d.Month(), c.month);
        EXPECT_EQ(d.Day(), c.day);
        EXPECT_EQ(d.Hour(), c.hour);
        EXPECT_EQ(d.Minute(), c.minute);
        EXPECT_EQ(d.Second(), c.second);
        EXPECT_EQ(d.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(d.Date(), DateTime::FromDate(c.year, c.month, c.day));
    }
}

TEST(ClockCalendar, EveryDayOfAwkwardYearsFollowsTheDayBefore) {
    for (int year : {1, 4, 100, 400, 1600, 1900, 2000, 2023, 2024, 9999}) {
        // Only a placeholder: it is midnight while the loop uses 06:00, so the first day is not
        // compared with it.
        DateTime previous = DateTime::FromDate(year, 1, 1);
        int dayOfYear = 1;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
                // At 06:00 the ticks are not a whole number of days, so the date fields have to
                // round down to the day.
                const DateTime d = DateTime::FromDate(year, month, day, 6);
                if (dayOfYear > 1) {
                    ASSERT_EQ(d.ticks - previous.ticks, kDay) << year << "-" << month << "-" << day;
                }
                ASSERT_EQ(d.Year(), year);
                ASSERT_EQ(d.Month(), month);
                ASSERT_EQ(d.Day(), day);
                ASSERT_EQ(d.DayOfYear(), dayOfYear);
                previous = d;
                ++dayOfYear;
            }
        }
        EXPECT_EQ(dayOfYear - 1, DateTime::IsLeapYear(year) ? 366 : 365) << year;
        // FromDate rejects year 10000, so the last year has no successor to compare.
        if (year < 9999) {
            EXPECT_EQ(previous.ticks + kDay, DateTime::FromDate(year + 1, 1, 1, 6).ticks);
        }
    }
}

TEST(ClockCalendar, LeapYearsAndMonthLengths) {
    for (auto [year, leap] : {std::pair{1, false},
                              {4, true},
                              {100, false},
                              {400, true},
                              {1900, false},
                              {2000, true},
                              {2023, false},
                              {2024, true}})
        EXPECT_EQ(DateTime::IsLeapYear(year), leap) << year;
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 0), 0);
}

TEST(ClockCalendar, DatesOutsideTheCalendarAreLoggedAndGiveTheFirstDay) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each row breaks one field. Hour 24 and second 60 are refused, not carried into the next day
    // or minute.
    for (auto c : {Case{0, 1, 1, 0, 0, 0},
                   {10000, 1, 1, 0, 0, 0},
                   {2023, 2, 29, 0, 0, 0},
                   {2023, 13, 1, 0, 0, 0},
                   {2023, 0, 1, 0, 0, 0},
                   {2023, 1, 0, 0, 0, 0},
                   {2023, 4, 31, 0, 0, 0},
                   {2023, 1, 1, 24, 0, 0},
                   {2023, 1, 1, -1, 0, 0},
                   {2023, 1, 1, 0, 60, 0},
                   {2023, 1, 1, 0, 0, 60}}) {
        LogCapture log;
        // 0 ticks is also the valid date 1 January of year 1, so only the logged error tells the
        // two apart.
        EXPECT_EQ(DateTime::FromDate(c.year, c.month, c.day, c.hour, c.minute, c.second).ticks, 0);
        EXPECT_EQ(log.Count(LogType::Error), 1u) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    }
}

TEST(ClockCalendar, TimeOfDayAndTicksOutsideTheRange) {
    const DateTime d{DateTime::FromDate(2026, 3, 14, 12, 34, 56).ticks + 7'890'000};
    EXPECT_EQ(d.Hour(), 12);
    EXPECT_EQ(d.Minute(), 34);
    EXPECT_EQ(d.Second(), 56);
    EXPECT_EQ(d.Date(), DateTime::FromDate(2026, 3, 14));
    EXPECT_EQ(d.AddSeconds(3600).Hour(), 13);

    // One tick before the calendar's start reads as the last moment of year 0.
    const DateTime before{-1};
    // Needs division that rounds down: -1 / TicksPerDay truncates to day 0, which would read as 1
    // January of year 1.
    EXPECT_EQ(before.Year(), 0);
    EXPECT_EQ(before.Month(), 12);
    EXPECT_EQ(before.Day(), 31);
    EXPECT_EQ(before.Hour(), 23);
    EXPECT_EQ(before.Second(), 59);
    EXPECT_EQ(before.DayOfWeek(), 0);
    EXPECT_EQ(DateTime{DateTime::MaxTicks + 1}.Year(), 10000);
}

TEST_F(ClockTest, FixedClockStaysAndAdvancesToTheNearestTick) {
    const int64_t start = DateTime::FromDate(2026, 3, 14, 10).ticks;
    Clock::SetFixed(start);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::NowTicks(), start);
    EXPECT_EQ(Clock::NowTicks(), start);
    EXPECT_EQ(Clock::Today(), DateTime::FromDate(2026, 3, 14));
    Clock::AdvanceSeconds(1.5);
    EXPECT_EQ(Clock::NowTicks(), start + 15 * kSecond / 10);
    Clock::AdvanceSeconds(-0.5);
    EXPECT_EQ(Clock::NowTicks(), start + kSecond);
    Clock::AdvanceSeconds(0.57); // 0.57 * 1e7 is 5699999.999... in binary
    EXPECT_EQ(Clock::NowTicks(), start + kSecond + 5'700'000);
    // The clock stands at 10:00:01.57, so 14 hours carry it to 00:00:01.57 on the next day.
    Clock::AdvanceSeconds(14 * 3600.0);
    EXPECT_EQ(Clock::Now().Hour(), 0);
    EXPECT_EQ(Clock::Today(), DateTime::FromDate(2026, 3, 15));
}

TEST_F(ClockTest, AdvanceStopsAtTheCalendarEnds) {
    // 1e300 seconds is 1e307 ticks and the last row about 1.26e19, both beyond int64_t, so the
    // limit must be applied before converting to an integer.
    for (auto [seconds, expected] : {std::pair{1e300, DateTime::MaxTicks},
                                     {-1e300, DateTime::MinTicks},
                                     {400.0 * 365 * 86400 * 100, DateTime::MaxTicks}}) {
        Clock::SetFixed(DateTime::FromDate(2026, 1, 1).ticks);
        LogCapture log;
        Clock::AdvanceSeconds(seconds);
        EXPECT_EQ(Clock::NowTicks(), expected) << seconds;
        EXPECT_EQ(log.Count(LogType::Warning), 1u);
    }
}

TEST_F(ClockTest, InvalidAdvancesAreLoggedAndIgnored) {
    const int64_t start = DateTime::FromDate(2026, 1, 1).ticks;
    Clock::SetFixed(start);
    // Infinity is refused as an error, while a huge finite value is clamped with a warning.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        LogCapture log;
        Clock::AdvanceSeconds(bad);
        EXPECT_EQ(Clock::NowTicks(), start);
        EXPECT_EQ(log.Count(LogType::Error), 1u);
    }
    // A clock that follows the system cannot be advanced; the attempt warns and must not switch it
    // to fixed.
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFixed());
    LogCapture log;
    Clock::AdvanceSeconds(10);
    EXPECT_FALSE(Clock::IsFixed());
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST_F(ClockZoneTest, SystemTicksAreLocalTimeOfTheProcessZone) {
    struct Case {
        const char* tz;
        double offsetSeconds;
    };
    // A POSIX TZ offset is what is added to local time to get UTC, so its sign is reversed: -5
    // means five hours ahead, 3:30 means 12600 s behind.
    for (auto [tz, offset] : {Case{"UTC0", 0.0}, {"<+05>-5", 5 * 3600.0}, {"<-0330>3:30", -3.5 * 3600}}) {
        UseZone(tz);
        EXPECT_NEAR(OffsetFromUtcSeconds(), offset, 2.0) << tz;
    }
    UseZone("UTC0");
    // Fixing at 0 first shows that UseSystem drops the fixed value: a leftover 0 would fail the
    // 2020 bound.
    Clock::SetFixed(0);
    Clock::UseSystem();
    const int64_t now = Clock::NowTicks();
    EXPECT_GT(now, DateTime::FromDate(2020, 1, 1).ticks);
    EXPECT_LT(now, DateTime::MaxTicks);
}
