/*
 * Tests a set of static helpers: the daily reset check, the rotation that aims a chosen local axis
 * at a target, degree conversion and colour parsing. The reset tests replace the shared clock with
 * a fixed one and move it by hand, so they use a fixture that restores the system clock. Rotations
 * are compared with a tolerance, and also by what they do to a vector. Invalid input is checked
 * for both its fallback result and its log entry.
 */
#include "game/core/ComTool.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

constexpr int64_t kSecond = DateTime::TicksPerSecond;

class ComToolReset : public ::testing::Test {
protected:
    // The clock is shared by the whole process, so a fixed time left behind would leak into later
    // tests.
    void TearDown() override { Clock::UseSystem(); }

    static int64_t At(int year, int month, int day, int hour, int minute, int second) {
        return DateTime::FromDate(year, month, day, hour, minute, second).ticks;
    }
};

// Same rotation (q and -q turn alike).
bool SameRotation(Quaternion a, Quaternion b) {
    // The dot product of two unit quaternions is 1 or -1 when they describe the same rotation,
    // hence the absolute value.
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f;
}

bool Near(Vector3 a, Vector3 b) {
    return (a - b).magnitude() < 1e-5f;
}

} // namespace

TEST_F(ComToolReset, IsTrueWhenTheLastResetWasOnAnotherDay) {
    Clock::SetFixed(At(2024, 3, 15, 10, 30, 0));
    struct Case {
        int64_t lastReset;
        bool expected;
        const char* what;
    };
    // What counts is the calendar day, not the time elapsed. A reset ten and a half hours ago, at
    // midnight, still holds, while one tick earlier belongs to yesterday and does not. A later day
    // also triggers a reset, so the days are compared for being different, not for order.
    for (auto [lastReset, expected, what] : {
             Case{0, true, "never reset"},
             {At(2024, 3, 15, 0, 0, 0), false, "at midnight today"},
             {At(2024, 3, 15, 8, 0, 0), false, "earlier today"},
             {At(2024, 3, 15, 10, 30, 0), false, "just now"},
             {At(2024, 3, 15, 0, 0, 0) - 1, true, "the last tick of yesterday"},
             {At(2024, 3, 14, 23, 59, 59), true, "one second before midnight"},
             {At(2024, 3, 14, 0, 0, 0), true, "the start of yesterday"},
             {At(2023, 3, 15, 10, 30, 0), true, "a year ago to the minute"},
             {At(2024, 3, 16, 9, 0, 0), true, "tomorrow (the clock was turned back)"},
         })
        EXPECT_EQ(ComTool::IsNeedReset(lastReset), expected) << what;
}

TEST_F(ComToolReset, ChangesAsTheClockPassesMidnight) {
    const int64_t lastReset = At(2024, 12, 31, 23, 59, 59);
    Clock::SetFixed(lastReset);
    EXPECT_FALSE(ComTool::IsNeedReset(lastReset));
    // The last tick of 31 December: still the day of the reset.
    Clock::SetFixed(At(2025, 1, 1, 0, 0, 0) - 1);
    EXPECT_FALSE(ComTool::IsNeedReset(lastReset));
    Clock::AdvanceSeconds(1.0 / kSecond); // one tick: midnight, a new year
    EXPECT_TRUE(ComTool::IsNeedReset(lastReset));
    // Reset now and the counter holds for the rest of the new day.
    const int64_t resetAt = Clock::NowTicks();
    // 86399 seconds after midnight it is 23:59:59 of the same day. One more second completes the
    // 86400 of a day and reaches the next midnight.
    Clock::AdvanceSeconds(86399.0);
    EXPECT_FALSE(ComTool::IsNeedReset(resetAt));
    Clock::AdvanceSeconds(1.0);
    EXPECT_TRUE(ComTool::IsNeedReset(resetAt));
}

TEST_F(ComToolReset, ATickCountOutsideTheCalendarIsLoggedAndResets) {
    Clock::SetFixed(At(2024, 3, 15, 10, 30, 0));
    // Values below zero and above MaxTicks have no calendar day to compare. The answer is then to
    // reset, with one error that names the value.
    for (int64_t lastReset : {int64_t{-1}, -DateTime::TicksPerDay, DateTime::MaxTicks + 1, INT64_MAX}) {
        LogCapture log;
        EXPECT_TRUE(ComTool::IsNeedReset(lastReset)) << lastReset;
        EXPECT_EQ(log.Count(LogType::Error), 1u) << lastReset;
        EXPECT_TRUE(log.Contains(std::to_string(lastReset))) << lastReset;
    }
}

TEST(ComToolLookTarget, TurnsTheChosenLocalAxisTowardsTheTarget) {
    // The difference (3, 4, 12) has length 13, as 9 + 16 + 144 = 169. Its three components differ,
    // so swapped axes would not go unnoticed.
    const Vector3 self(1, 2, 3);
    const Vector3 target(4, 6, 15); // direction (3, 4, 12) / 13
    const Vector3 toTarget = (target - self).normalized();
    const Quaternion look = Quaternion::LookRotation(target - self, Vector3::up());
    struct Case {
        Vector3 selfDirection;
        float turnAngle;
        Vector3 turnAxis;
    };
    // Each turn carries the chosen axis onto local forward, which the look rotation then points at
    // the target. For up, 90 degrees about right moves up to forward; for back, half a turn about
    // up does the same.
    for (auto [selfDirection, turnAngle, turnAxis] : {
             Case{Vector3::forward(), 0, Vector3::up()},
             {Vector3::back(), 180, Vector3::up()},
             {Vector3::up(), 90, Vector3::right()},
             {Vector3::down(), -90, Vector3::right()},
             {Vector3::left(), 90, Vector3::up()},
             {Vector3::right(), -90, Vector3::up()},
         }) {
        const Quaternion q = ComTool::GetLookTarget(self, target, selfDirection);
        // This only proves where the axis points and would accept any roll about it. The
        // comparison with the composed rotation further down fixes the roll as well.
        EXPECT_TRUE(Near(q * selfDirection, toTarget))
            << selfDirection.x << "," << selfDirection.y << "," << selfDirection.z;
        // The turn comes after the look rotation (applied on the right).
        EXPECT_TRUE(SameRotation(q, look * Quaternion::AngleAxis(turnAngle, turnAxis)))
            << selfDirection.x << "," << selfDirection.y << "," << selfDirection.z;
    }
}

TEST(ComToolLookTarget, AnyOtherAxisIsTreatedAsForward) {
    const Vector3 self(0, 0, 0), target(-2, 1, 5);
    const Quaternion forward = ComTool::GetLookTarget(self, target, Vector3::forward());
    // Only the exact unit axes are recognised. (0.5, 0, 0) lies along right but is not of length
    // one, so it gets no extra turn and the result equals that for forward.
    for (Vector3 other : {Vector3(1, 1, 0), Vector3(0, 0, 2), Vector3(0.5f, 0, 0)})
        EXPECT_TRUE(SameRotation(ComTool::GetLookTarget(self, target, other), forward)) << other.x;
}

TEST(ComToolLookTarget, TheUpHintChoosesTheRoll) {
    const Vector3 self(0, 0, 0), target(0, 0, 10);
    const Quaternion worldUp = ComTool::GetLookTarget(self, target, Vector3::forward());
    EXPECT_TRUE(
        SameRotation(worldUp, ComTool::GetLookTarget(self, target, Vector3::forward(), Vector3::up())));
    // The target is straight ahead, so the hint alone decides the result: forward stays put and
    // local up swings round to world right.
    const Quaternion rightUp = ComTool::GetLookTarget(self, target, Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(rightUp * Vector3::forward(), Vector3::forward()));
    EXPECT_TRUE(Near(rightUp * Vector3::up(), Vector3::right()));
}

TEST(ComToolLookTarget, NoDistanceGivesTheIdentityForEveryAxis) {
    const Vector3 p(3, -1, 7);
    // Without a direction the extra turn for the axis is dropped too: back gives the identity, not
    // half a turn. In the second check 1e-44 is so small that its square underflows to zero in a
    // float.
    for (Vector3 selfDirection : {Vector3::forward(), Vector3::back(), Vector3::up(), Vector3::down(),
                                  Vector3::left(), Vector3::right()}) {
        EXPECT_TRUE(SameRotation(ComTool::GetLookTarget(p, p, selfDirection), Quaternion::identity()));
        // A difference of a few of the smallest floats counts as none.
        EXPECT_TRUE(
            SameRotation(ComTool::GetLookTarget(Vector3::zero(), Vector3(0, 1e-44f, 0), selfDirection),
                         Quaternion::identity()));
    }
}

TEST(ComToolAngle, UsesTheSinglePrecisionFactor) {
    EXPECT_EQ(ComTool::AngleToRadian(0), 0.0f);
    // Compared exactly, so a factor computed in double precision and rounded at another point
    // could fail. Only the 180 degree case allows a tolerance, as it is measured against pi.
    EXPECT_EQ(ComTool::AngleToRadian(1), 0.017453292f);
    EXPECT_EQ(ComTool::AngleToRadian(-90), -90.0f * 0.017453292f);
    EXPECT_NEAR(ComTool::AngleToRadian(180), 3.14159265f, 1e-6f);
}

TEST(ComToolColor, ParsesHexForms) {
    struct Case {
        const char* text;
        Color32 color;
    };
    LogCapture log;
    // Three digits are doubled one by one, so #F80 means FF, 88, 00. Six digits imply an alpha of
    // 255, while eight carry their own: #00FF0080 ends in alpha 0x80.
    for (auto [text, color] : {
             Case{"#FF0000", {255, 0, 0, 255}},
             {"#00ff00", {0, 255, 0, 255}},
             {"#1A2b3C", {0x1A, 0x2B, 0x3C, 255}},
             {"#F80", {0xFF, 0x88, 0x00, 255}},
             {"#abc", {0xAA, 0xBB, 0xCC, 255}},
             {"#00FF0080", {0, 255, 0, 0x80}},
             {"#12345600", {0x12, 0x34, 0x56, 0}},
         })
        EXPECT_EQ(ComTool::HexToColor(text), Color(color)) << text;
    EXPECT_TRUE(log.entries().empty());
}

TEST(ComToolColor, KnowsThePlatformColourNamesInAnyCase) {
    struct Case {
        const char* name;
        Color32 color;
    };
    // Some names are easy to mix up: "green" is only half bright at 0x80, and full green is
    // "lime". "cyan" and "aqua" are the same colour, as are "fuchsia" and "magenta".
    for (auto [name, color] : {
             Case{"red", {0xFF, 0x00, 0x00, 0xFF}},   {"cyan", {0x00, 0xFF, 0xFF, 0xFF}},
             {"blue", {0x00, 0x00, 0xFF, 0xFF}},      {"darkblue", {0x00, 0x00, 0xA0, 0xFF}},
             {"lightblue", {0xAD, 0xD8, 0xE6, 0xFF}}, {"purple", {0x80, 0x00, 0x80, 0xFF}},
             {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},    {"lime", {0x00, 0xFF, 0x00, 0xFF}},
             {"fuchsia", {0xFF, 0x00, 0xFF, 0xFF}},   {"white", {0xFF, 0xFF, 0xFF, 0xFF}},
             {"silver", {0xC0, 0xC0, 0xC0, 0xFF}},    {"grey", {0x80, 0x80, 0x80, 0xFF}},
             {"black", {0x00, 0x00, 0x00, 0xFF}},     {"orange", {0xFF, 0xA5, 0x00, 0xFF}},
             {"brown", {0xA5, 0x2A, 0x2A, 0xFF}},     {"maroon", {0x80, 0x00, 0x00, 0xFF}},
             {"green", {0x00, 0x80, 0x00, 0xFF}},     {"olive", {0x80, 0x80, 0x00, 0xFF}},
             {"navy", {0x00, 0x00, 0x80, 0xFF}},      {"teal", {0x00, 0x80, 0x80, 0xFF}},
             {"aqua", {0x00, 0xFF, 0xFF, 0xFF}},      {"magenta", {0xFF, 0x00, 0xFF, 0xFF}},
             {"RED", {0xFF, 0x00, 0x00, 0xFF}},       {"DarkBlue", {0x00, 0x00, 0xA0, 0xFF}},
         })
        EXPECT_EQ(ComTool::HexToColor(name), Color(color)) << name;
}

TEST(ComToolColor, AnInvalidTextGivesOpaqueWhite) {
    // Only lengths of three, six and eight digits count, the # is required before hex digits, and
    // surrounding spaces are not trimmed. "#-F0000" has a valid length but contains a sign, which
    // a lenient number parser might accept. "gray" is unknown; only "grey" is in the list above.
    for (const char* text : {"", "#", "#12", "#1234", "#12345", "#1234567", "#123456789", "#GG0000", "FF0000",
                             "gray", "red ", " #FF0000", "#FF0000 ", "#-F0000", "rouge"}) {
        // A new capture for each text, so the count of one warning belongs to that text alone.
        LogCapture log;
        EXPECT_EQ(ComTool::HexToColor(text), Color(1, 1, 1, 1)) << '"' << text << '"';
        EXPECT_EQ(log.Count(LogType::Warning), 1u) << '"' << text << '"';
    }
}
