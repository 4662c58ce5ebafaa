/*
 * Checks the ease curves against double-precision formulas, and the lookup that turns an EaseCurve
 * value into a curve object. References() pairs each value with its formula, and the tests for end
 * points, formulas and range loop over that table; the others pick single curves. A new curve
 * therefore needs an entry there, one in the type table of the lookup test, and a higher count.
 * The tests run without the engine fixture and use only LogCapture to watch for errors.
 */
#include "game/anim/BuiltInCurve.h"
#include "game/anim/EaseCurves.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

const ICurve& Curve(EaseCurve c) {
    return BuiltInCurve::GetCurve(c);
}

constexpr double kPi = 3.14159265358979323846;

// The textbook forms of the curves, in double precision, written independently
// of the game's single-precision code.
double RefOutBounce(double x) {
    // Four parabolas of the same steepness. As n = d * d, the first reaches 1 at x = 1/d; the
    // later ones are shifted and raised so that they start and end at 1. For x = 0.5 the second
    // applies: 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625.
    const double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
    if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
    // At x = 1 this gives 0.015625 + 0.984375 = 1.
    return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}

struct RefCase {
    EaseCurve curve;
    std::function<double(double)> f;
};

// Lists the curves in the order of their enum values.
const std::vector<RefCase>& References() {
    // c3 - c1 = 1 makes InBack end at 1. c4 gives the elastic sine a period of 3 in 10 * x, or 0.3
    // of the whole time; c5 gives one of 4.5 in 20 * x, or 0.225.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    // Built on the first call and kept, so the returned reference stays valid. The formulas that
    // use c1 to c5 must capture them by value, as those locals are gone once that call returns.
    static const std::vector<RefCase> refs = {
        {EaseCurve::Linear, [](double x) { return x; }},
        {EaseCurve::InSine, [](double x) { return 1 - std::cos(x * kPi / 2); }},
        {EaseCurve::OutSine, [](double x) { return std::sin(x * kPi / 2); }},
        {EaseCurve::InOutSine, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
        {EaseCurve::InQuad, [](double x) { return x * x; }},
        {EaseCurve::OutQuad, [](double x) { return 1 - std::pow(1 - x, 2); }},
        {EaseCurve::InOutQuad,
         [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
        {EaseCurve::InCubic, [](double x) { return std::pow(x, 3); }},
        {EaseCurve::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
        {EaseCurve::InOutCubic,
         [](double x) { return x < 0.5 ? 4 * std::pow(x, 3) : 1 - std::pow(-2 * x + 2, 3) / 2; }},
        {EaseCurve::InQuart, [](double x) { return std::pow(x, 4); }},
        {EaseCurve::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
        {EaseCurve::InOutQuart,
         [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
        {EaseCurve::InQuint, [](double x) { return std::pow(x, 5); }},
        {EaseCurve::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
        {EaseCurve::InOutQuint,
         [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
        {EaseCurve::InExpo, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
        {EaseCurve::OutExpo, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
        {EaseCurve::InOutExpo,
         [](double x) {
             // The formula only comes near the ends: at x = 0 it gives 2^-10 / 2, about 0.0005, so
             // both ends are returned directly.
             if (x == 0 || x == 1) return x;
             return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
         }},
        {EaseCurve::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
        {EaseCurve::OutCirc, [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
        {EaseCurve::InOutCirc,
         [](double x) {
             // Two quarter circles that meet at (0.5, 0.5). For x = 0.25 the first gives (1 -
             // sqrt(0.75)) / 2, about 0.067.
             return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2
                            : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
         }},
        {EaseCurve::InOutBack,
         [=](double x) {
             // Dips below 0 early on: x = 0.25 gives 0.25 * (3.5949 * 0.5 - 2.5949) / 2, about
             // -0.0997. The second half mirrors this above 1.
             return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                            : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
         }},
        {EaseCurve::InBack, [=](double x) { return c3 * x * x * x - c1 * x * x; }},
        {EaseCurve::OutBack, [=](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
        {EaseCurve::InBounce, [](double x) { return 1 - RefOutBounce(1 - x); }},
        {EaseCurve::OutBounce, RefOutBounce},
        {EaseCurve::InOutBounce,
         [](double x) {
             // The first half is the bounce reversed and halved, the second the bounce halved and
             // raised. For x = 0.25: (1 - 0.765625) / 2 = 0.1171875.
             return x < 0.5 ? (1 - RefOutBounce(1 - 2 * x)) / 2 : (1 + RefOutBounce(2 * x - 1)) / 2;
         }},
        {EaseCurve::InElastic,
         [=](double x) {
             // Without this, x = 0 would give about -0.0005, as the sine is 0.5 there and 2^-10 is
             // not zero.
             if (x == 0 || x == 1) return x;
             return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
         }},
        {EaseCurve::OutElastic,
         [=](double x) {
             // Needed for x = 1, where the fading wave would still add about 0.0005.
             if (x == 0 || x == 1) return x;
             return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
         }},
        {EaseCurve::InOutElastic,
         [=](double x) {
             if (x == 0 || x == 1) return x;
             // At x = 0.5 the sine is -1 and the power 1, so both branches give 0.5 and the halves
             // join.
             return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                            : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
         }},
    };
    return refs;
}

std::string Name(EaseCurve c) {
    return "curve " + std::to_string(static_cast<int>(c));
}

} // namespace

TEST(BuiltInCurve, GivesTheCurveOfEachValue) {
    struct Case {
        EaseCurve curve;
        // Held by reference because type_info cannot be copied; the objects live until the program
        // ends.
        const std::type_info& type;
    };
    // Order matters: the loop below expects the values 0, 1, 2 and so on without a gap, so a moved
    // or missing entry fails there.
    const Case cases[] = {
        {EaseCurve::Linear, typeid(LinearCurve)},
        {EaseCurve::InSine, typeid(InSineCurve)},
        {EaseCurve::OutSine, typeid(OutSineCurve)},
        {EaseCurve::InOutSine, typeid(InOutSineCurve)},
        {EaseCurve::InQuad, typeid(InQuadCurve)},
        {EaseCurve::OutQuad, typeid(OutQuadCurve)},
        {EaseCurve::InOutQuad, typeid(InOutQuadCurve)},
        {EaseCurve::InCubic, typeid(InCubicCurve)},
        {EaseCurve::OutCubic, typeid(OutCubicCurve)},
        {EaseCurve::InOutCubic, typeid(InOutCubicCurve)},
        {EaseCurve::InQuart, typeid(InQuartCurve)},
        {EaseCurve::OutQuart, typeid(OutQuartCurve)},
        {EaseCurve::InOutQuart, typeid(InOutQuartCurve)},
        {EaseCurve::InQuint, typeid(InQuintCurve)},
        {EaseCurve::OutQuint, typeid(OutQuintCurve)},
        {EaseCurve::InOutQuint, typeid(InOutQuintCurve)},
        {EaseCurve::InExpo, typeid(InExpoCurve)},
        {EaseCurve::OutExpo, typeid(OutExpoCurve)},
        {EaseCurve::InOutExpo, typeid(InOutExpoCurve)},
        {EaseCurve::InCirc, typeid(InCircCurve)},
        {EaseCurve::OutCirc, typeid(OutCircCurve)},
        {EaseCurve::InOutCirc, typeid(InOutCircCurve)},
        {EaseCurve::InOutBack, typeid(InOutBackCurve)},
        {EaseCurve::InBack, typeid(InBackCurve)},
        {EaseCurve::OutBack, typeid(OutBackCurve)},
        {EaseCurve::InBounce, typeid(InBounceCurve)},
        {EaseCurve::OutBounce, typeid(OutBounceCurve)},
        {EaseCurve::InOutBounce, typeid(InOutBounceCurve)},
        {EaseCurve::InElastic, typeid(InElasticCurve)},
        {EaseCurve::OutElastic, typeid(OutElasticCurve)},
        {EaseCurve::InOutElastic, typeid(InOutElasticCurve)},
    };
    int expectedValue = 0;
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.curve), expectedValue++);
        // Looked up by int here and by enum below; both overloads must return the very same
        // object, not just an equal one.
        const ICurve& curve = BuiltInCurve::GetCurve(static_cast<int>(c.curve));
        EXPECT_TRUE(typeid(curve) == c.type) << Name(c.curve) << " is " << typeid(curve).name();
        EXPECT_EQ(&curve, &BuiltInCurve::GetCurve(c.curve)) << Name(c.curve) << ": one shared instance";
    }
    // Linear is 0 and InOutElastic 30, so 31 is the first value without a curve.
    EXPECT_EQ(expectedValue, 31);
    EXPECT_TRUE(log.entries().empty());
}

TEST(BuiltInCurve, AnInvalidValueIsLoggedAndGivesLinear) {
    // 31 and -1 lie just outside the valid range, the other two far from it.
    for (int value : {31, -1, 1000, INT_MIN}) {
        // A fresh capture for each value, so that exactly one error can be expected each time.
        LogCapture log;
        const ICurve& curve = BuiltInCurve::GetCurve(value);
        EXPECT_TRUE(typeid(curve) == typeid(LinearCurve)) << value;
        EXPECT_EQ(curve.Evaluate(0.3f), 0.3f) << value;
        ASSERT_EQ(log.Count(LogType::Error), 1u) << value;
        EXPECT_TRUE(log.Contains("Invalid EaseCurve value")) << value;
        EXPECT_TRUE(log.Contains("curveType")) << value;
        EXPECT_TRUE(log.Contains(std::to_string(value))) << value;
    }
}

TEST(EaseCurves, StartAtZeroAndEndAtOne) {
    for (const RefCase& ref : References()) {
        // Compared exactly, so a formula that only comes close at the ends, such as the unguarded
        // elastic ones, fails here.
        EXPECT_EQ(Curve(ref.curve).Evaluate(0.0f), 0.0f) << Name(ref.curve);
        EXPECT_EQ(Curve(ref.curve).Evaluate(1.0f), 1.0f) << Name(ref.curve);
    }
}

TEST(EaseCurves, FollowTheirFormulasOnEveryBranch) {
    for (const RefCase& ref : References()) {
        // Points on both sides of 0.5 and 0.5 itself reach both branches of the InOut curves. For
        // OutBounce, 0.1 and 0.25 fall in the first arc, 0.4 to 0.6 in the second, 0.75 and 0.8 in
        // the third and 0.95 in the last.
        for (float x : {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.8f, 0.95f}) {
            EXPECT_NEAR(Curve(ref.curve).Evaluate(x), ref.f(x), 1e-5) << Name(ref.curve) << " at " << x;
        }
    }
}

TEST(EaseCurves, OnlyBackAndElasticCurvesLeaveTheUnitRange) {
    struct Case {
        EaseCurve curve;
        float lowest, highest;
    };
    // In and Out curves mirror each other, so their extremes add up to 1: -0.3731 for InElastic
    // goes with 1.3731 for OutElastic. A curve not listed must stay within 0 to 1.
    const Case overshooting[] = {
        {EaseCurve::InBack, -0.1000f, 1.0f},       {EaseCurve::OutBack, 0.0f, 1.1000f},
        {EaseCurve::InOutBack, -0.1002f, 1.1002f}, {EaseCurve::InElastic, -0.3731f, 1.0f},
        {EaseCurve::OutElastic, 0.0f, 1.3731f},    {EaseCurve::InOutElastic, -0.1183f, 1.1183f},
    };
    for (const RefCase& ref : References()) {
        float lowest = 0, highest = 0;
        // 10001 samples, 0.0001 apart, with both ends included.
        for (int i = 0; i <= 10000; ++i) {
            const float v = Curve(ref.curve).Evaluate(static_cast<float>(i) / 10000.0f);
            lowest = std::fmin(lowest, v);
            highest = std::fmax(highest, v);
        }
        float expectedLowest = 0, expectedHighest = 1;
        for (const Case& c : overshooting) {
            if (c.curve == ref.curve) {
                expectedLowest = c.lowest;
                expectedHighest = c.highest;
            }
        }
        EXPECT_NEAR(lowest, expectedLowest, 1e-3) << Name(ref.curve);
        EXPECT_NEAR(highest, expectedHighest, 1e-3) << Name(ref.curve);
        // The tolerance above would let -0.0005 pass, so a side expected to stay in range is
        // checked again without one. This also covers the bounded side of a listed curve, such as
        // the low side of OutBack.
        if (expectedLowest == 0) {
            EXPECT_GE(lowest, 0.0f) << Name(ref.curve);
        }
        if (expectedHighest == 1) {
            EXPECT_LE(highest, 1.0f) << Name(ref.curve);
        }
    }
}

TEST(EaseCurves, OutBounceArcsMeetAtOne) {
    const ICurve& bounce = Curve(EaseCurve::OutBounce);
    // 1/2.75, 2/2.75 and 2.5/2.75: each arc ends where the next begins.
    for (float boundary : {0.36363637f, 0.72727275f, 0.90909094f}) {
        EXPECT_NEAR(bounce.Evaluate(boundary), 1.0f, 1e-6f) << boundary;
        // The next smaller float tests the end of the arc before the boundary, where the line
        // above tests the start of the arc after it.
        EXPECT_NEAR(bounce.Evaluate(std::nextafter(boundary, 0.0f)), 1.0f, 1e-6f) << boundary;
    }
}

TEST(EaseCurves, InOutBounceIsSymmetricAboutItsMiddle) {
    const ICurve& bounce = Curve(EaseCurve::InOutBounce);
    EXPECT_EQ(bounce.Evaluate(0.5f), 0.5f);
    // Points mirrored about the middle add up to 1: at x = 0.25 the values are 0.1171875 and
    // 0.8828125.
    for (float x : {0.1f, 0.2f, 0.3f, 0.4f, 0.45f})
        EXPECT_NEAR(bounce.Evaluate(x) + bounce.Evaluate(1.0f - x), 1.0f, 1e-6f) << x;
}

// Pins the precision each formula is computed in, by inputs where float and double arithmetic
// round to different results. For InOutSine, a float cosine just below 1 moves in steps of 2^-24,
// so half its distance from 1 is a multiple of 2^-25: 0x1.4cp-19 is 83 of them, while double keeps
// the finer digits.
TEST(EaseCurves, ComputeInSinglePrecisionWhereThatChangesTheResult) {
    struct Case {
        EaseCurve curve;
        float x;
        float expected;
        const char* why;
    };
    // The first element names its type so that the list is deduced as one of Case; the rest can
    // then be plain braces. Hex literals give the expected floats exactly. Keep EXPECT_EQ: in four
    // of the six cases the two precisions give neighbouring floats, which EXPECT_FLOAT_EQ would
    // accept as equal.
    for (auto [curve, x, expected, why] : {
             Case{EaseCurve::OutBack, 0.001f, 0x1.33b2p-8f, "in double: 0x1.33b40cp-8"},
             {EaseCurve::InBack, 0.001f, -0x1.c80a0ep-20f, "in double: -0x1.c80a0cp-20"},
             {EaseCurve::OutSine, 0.002f, 0x1.9bc632p-9f, "in double: 0x1.9bc63p-9"},
             {EaseCurve::InOutSine, 0.001f, 0x1.4cp-19f, "in double: 0x1.4b2b32p-19"},
             {EaseCurve::InQuart, 0.01f, 0x1.5798eep-27f, "in double: 0x1.5798ecp-27"},
             // The second half of InOutBack is the one part computed in double.
             {EaseCurve::InOutBack, 0.501f, 0x1.02db2ep-1f, "in single precision: 0x1.02db3p-1"},
         })
        EXPECT_EQ(Curve(curve).Evaluate(x), expected) << Name(curve) << " at " << x << ", " << why;
}
