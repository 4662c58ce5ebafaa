/*
 * Computes each easing curve as a closed formula of x, without state or clamping. The InOut curves
 * switch formula at x = 0.5, where both halves meet at 0.5. Constants are tied to one another so
 * that the curves reach 0 and 1 at their ends, so changing one alone can open a jump. Regrouping a
 * product or sum can change the rounding.
 */
#include "game/anim/EaseCurves.h"

#include <cmath>

namespace {

constexpr float c1 = 1.70158f;
constexpr float c2 = 2.5949094f;
constexpr double c2Double = static_cast<double>(c2); // 2.594909429550171, where a curve works in double
// c1 + 1, which makes InBack end at c3 - c1 = 1.
constexpr float c3 = 2.70158f;
constexpr float c4 = 2.094395160675049f; // 2 pi / 3
constexpr float c5 = 1.3962635f;         // 2 pi / 4.5
constexpr float n1 = 7.5625f;
constexpr float pi = 3.14159265358979f;

// 2^e taken in double and narrowed.
float Pow2(float e) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(e)));
}
float Sin(float v) {
    return static_cast<float>(std::sin(static_cast<double>(v)));
}
float Cos(float v) {
    return static_cast<float>(std::cos(static_cast<double>(v)));
}

// Four parabolas of the same steepness, each shifted to its own low point. The first reaches 1 at
// x = 4/11; the next ones dip to 0.75, 0.9375 and 0.984375 and return to 1 at each border. For
// example, x = 0.5 falls in the second: a is about -0.045, giving about 0.7656.
float OutBounce(float x) {
    if (x < 0.36363637f) return n1 * x * x;
    if (x < 0.72727275f) {
        const float a = x - 0.54545456f;
        return n1 * a * a + 0.75f;
    }
    if (static_cast<double>(x) < 0.9090909090909091) {
        const float a = x - 0.8181818f;
        return n1 * a * a + 0.9375f;
    }
    const float a = x - 0.95454544f;
    return n1 * a * a + 0.984375f;
}

} // namespace

float LinearCurve::Evaluate(float x) const {
    return x;
}

// The factor is pi / 2, so x from 0 to 1 covers a quarter wave; x = 0.5 gives about 0.293.
float InSineCurve::Evaluate(float x) const {
    return 1.0f - Cos(x * 1.5707964f);
}

float OutSineCurve::Evaluate(float x) const {
    return Sin(x * 1.5707964f);
}

float InOutSineCurve::Evaluate(float x) const {
    return -0.5f * (Cos(pi * x) - 1.0f);
}

float InQuadCurve::Evaluate(float x) const {
    return x * x;
}

float OutQuadCurve::Evaluate(float x) const {
    const float a = 1.0f - x;
    return 1.0f - a * a;
}

// The factor 2 makes each half reach 0.5 in the middle: 0.25 gives 0.125 and 0.75 gives 0.875. The
// higher powers need 4, 8 and 16 for the same reason.
float InOutQuadCurve::Evaluate(float x) const {
    if (x < 0.5f) return 2.0f * x * x;
    const float a = 1.0f - x;
    return 1.0f - 2.0f * a * a;
}

float InCubicCurve::Evaluate(float x) const {
    return x * x * x;
}

float OutCubicCurve::Evaluate(float x) const {
    // a is zero or negative up to x = 1. An odd power keeps the sign and is added to 1; the even
    // powers in the quartic curves are subtracted instead.
    const float a = x - 1.0f;
    return a * a * a + 1.0f;
}

float InOutCubicCurve::Evaluate(float x) const {
    if (x < 0.5f) return 4.0f * x * x * x;
    const float a = x - 1.0f;
    return 4.0f * a * a * a + 1.0f;
}

float InQuartCurve::Evaluate(float x) const {
    return x * x * x * x;
}

float OutQuartCurve::Evaluate(float x) const {
    const float a = x - 1.0f;
    return 1.0f - a * a * a * a;
}

float InOutQuartCurve::Evaluate(float x) const {
    if (x < 0.5f) return 8.0f * x * x * x * x;
    const float a = x - 1.0f;
    return 1.0f - 8.0f * a * a * a * a;
}

float InQuintCurve::Evaluate(float x) const {
    return x * x * x * x * x;
}

float OutQuintCurve::Evaluate(float x) const {
    const float a = x - 1.0f;
    return a * a * a * a * a + 1.0f;
}

float InOutQuintCurve::Evaluate(float x) const {
    if (x < 0.5f) return 16.0f * x * x * x * x * x;
    const float a = x - 1.0f;
    return 16.0f * a * a * a * a * a + 1.0f;
}

float InExpoCurve::Evaluate(float x) const {
    // The power alone would give 2^-10, about 0.001, so the start is set to exactly 0.
    if (x == 0.0f) return 0.0f;
    return Pow2(10.0f * (x - 1.0f));
}

float OutExpoCurve::Evaluate(float x) const {
    // Without this the curve would end at about 0.999.
    if (x == 1.0f) return 1.0f;
    return 1.0f - Pow2(-10.0f * x);
}

float InOutExpoCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // Rescales x to -1 to 1; x = 0.25 gives a = -0.5 and a result of 2^-5 / 2 = 0.015625.
    const float a = 2.0f * x - 1.0f;
    if (x < 0.5f) return 0.5f * Pow2(10.0f * a);
    return 0.5f * (2.0f - Pow2(-10.0f * a));
}

float InCircCurve::Evaluate(float x) const {
    // x must stay within -1 to 1, or the root is of a negative number and gives NaN. For example,
    // 0.6 gives 1 - 0.8 = 0.2.
    return 1.0f - std::sqrt(1.0f - x * x);
}

float OutCircCurve::Evaluate(float x) const {
    const float a = x - 1.0f;
    return std::sqrt(1.0f - a * a);
}

float InOutCircCurve::Evaluate(float x) const {
    if (x < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * x * x));
    const float a = x - 1.0f;
    return 0.5f * (std::sqrt(1.0f - 4.0f * a * a) + 1.0f);
}

float InOutBackCurve::Evaluate(float x) const {
    // 7.189819 is 2 * (c2 + 1), so at x = 0.5 the bracket is 1 and this half would end at 0.5,
    // where the other begins.
    if (x < 0.5f) return 2.0f * x * x * (7.189819f * x - c2);
    const double a = 2.0 * static_cast<double>(x) - 2.0;
    return static_cast<float>(0.5 * (a * a * ((c2Double + 1.0) * a + c2Double) + 2.0));
}

float InBackCurve::Evaluate(float x) const {
    // Negative until x passes c1 / c3, about 0.63; x = 0.5 gives about -0.088.
    return x * x * (c3 * x - c1);
}

float OutBackCurve::Evaluate(float x) const {
    const float a = x - 1.0f;
    return a * a * (c3 * a + c1) + 1.0f;
}

float InBounceCurve::Evaluate(float x) const {
    return 1.0f - OutBounce(1.0f - x);
}

float OutBounceCurve::Evaluate(float x) const {
    return OutBounce(x);
}

float InOutBounceCurve::Evaluate(float x) const {
    // Each half runs the whole bounce at double speed and half height; x = 0.25 uses
    // OutBounce(0.5) and gives about 0.117.
    if (x < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * x));
    return 0.5f * (OutBounce(2.0f * x - 1.0f) + 1.0f);
}

float InElasticCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // At x = 1 the angle is 0.75 * c4 = pi / 2, so the sine peaks just as the power reaches 1.
    return Pow2(10.0f * x - 10.0f) * Sin((10.0f * x - 10.75f) * -c4);
}

float OutElasticCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // The power shrinks the swing around 1; x = 0.15 overshoots to about 1.354.
    return Pow2(-10.0f * x) * Sin((10.0f * x - 0.75f) * c4) + 1.0f;
}

float InOutElasticCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    const float b = 20.0f * x;
    // At x = 0.5 the angle is -1.125 * c5 = -pi / 2, so both halves give 0.5 there.
    const float theta = (b - 11.125f) * c5;
    if (x < 0.5f) return -0.5f * Pow2(b - 10.0f) * Sin(theta);
    return 0.5f * Pow2(10.0f - b) * Sin(theta) + 1.0f;
}
