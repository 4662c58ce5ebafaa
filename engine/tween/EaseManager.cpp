/*
 * Turns linear progress x, nominally 0 to 1, into eased progress through a switch with one closed
 * formula per curve. Nothing is stored between calls, so the result depends on the arguments
 * alone. The bounce curves share one helper that the In and InOut forms mirror and rescale, and
 * the elastic curves share another that computes their phase.
 */
#include "engine/tween/EaseManager.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at 1. As n is d squared, the first arc reaches exactly 1 at x = 1/d. For x = 0.5 the second
// arc applies: x becomes about -0.0455 and the result is 0.765625.
float OutBounce(float x) {
    const float n = 7.5625f, d = 2.75f;
    if (x < 1.0f / d) return n * x * x;
    if (x < 2.0f / d) {
        x -= 1.5f / d;
        return n * x * x + 0.75f;
    }
    if (x < 2.5f / d) {
        x -= 2.25f / d;
        return n * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return n * x * x + 0.984375f;
}

// The elastic phase shift for an amplitude a and period p.
float ElasticShift(float& a, float p) {
    // asin(1/a) has no real result below 1, so a is raised through the reference and the caller's
    // later formula uses the raised value too. A quarter period is what the general formula gives
    // for a = 1.
    if (a < 1.0f) {
        a = 1.0f;
        return p / 4.0f;
    }
    return p / kTwoPi * std::asin(1.0f / a);
}
} // namespace

// s is the amplitude for the elastic curves and the overshoot for the back curves; period matters
// only to the elastic ones. x is not clamped in general.
float EaseManager::Evaluate(Ease ease, float x, float s, float period) {
    switch (ease) {
    case Ease::Linear:
        return x;
    case Ease::InSine:
        return 1.0f - std::cos(x * kHalfPi);
    case Ease::OutSine:
        return std::sin(x * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * x) - 1.0f);
    case Ease::InQuad:
        return x * x;
    case Ease::OutQuad:
        return -x * (x - 2.0f);
    case Ease::InOutQuad:
        if (x < 0.5f) return 2.0f * x * x;
        x -= 1.0f;
        return 1.0f - 2.0f * x * x;
    case Ease::InCubic:
        return x * x * x;
    case Ease::OutCubic:
        x -= 1.0f;
        return x * x * x + 1.0f;
    case Ease::InOutCubic:
        if (x < 0.5f) return 4.0f * x * x * x;
        x -= 1.0f;
        return 4.0f * x * x * x + 1.0f;
    case Ease::InQuart:
        return x * x * x * x;
    case Ease::OutQuart:
        x -= 1.0f;
        return 1.0f - x * x * x * x;
    case Ease::InOutQuart:
        if (x < 0.5f) return 8.0f * x * x * x * x;
        x -= 1.0f;
        return 1.0f - 8.0f * x * x * x * x;
    case Ease::InQuint:
        return x * x * x * x * x;
    case Ease::OutQuint:
        x -= 1.0f;
        return x * x * x * x * x + 1.0f;
    case Ease::InOutQuint:
        if (x < 0.5f) return 16.0f * x * x * x * x * x;
        x -= 1.0f;
        return 16.0f * x * x * x * x * x + 1.0f;
    case Ease::InExpo:
        // The power alone would give about 0.001 at x = 0, so the start is pinned to exactly 0.
        return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f));
    case Ease::OutExpo:
        return x >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x);
    case Ease::InOutExpo:
        if (x <= 0.0f) return 0.0f;
        if (x >= 1.0f) return 1.0f;
        if (x < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * x - 10.0f);
        return 0.5f * (2.0f - std::pow(2.0f, -20.0f * x + 10.0f));
    case Ease::InCirc:
        // fmax keeps the square root real when x lies outside the range.
        return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - x * x));
    case Ease::OutCirc:
        x -= 1.0f;
        return std::sqrt(std::fmax(0.0f, 1.0f - x * x));
    case Ease::InOutCirc:
        if (x < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * x * x)));
        x = 2.0f * x - 2.0f;
        return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - x * x)) + 1.0f);
    case Ease::InElastic: {
        if (x <= 0.0f) return 0.0f;
        if (x >= 1.0f) return 1.0f;
        float p = period > 0.0f ? period : 0.3f, a = s;
        // Must run before a is used, since it may raise it. The shift makes the wave land on 1 as
        // x reaches 1.
        float shift = ElasticShift(a, p);
        x -= 1.0f;
        return -(a * std::pow(2.0f, 10.0f * x) * std::sin((x - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        if (x <= 0.0f) return 0.0f;
        if (x >= 1.0f) return 1.0f;
        float p = period > 0.0f ? period : 0.3f, a = s;
        float shift = ElasticShift(a, p);
        return a * std::pow(2.0f, -10.0f * x) * std::sin((x - shift) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
        if (x <= 0.0f) return 0.0f;
        if (x >= 1.0f) return 1.0f;
        float p = period > 0.0f ? period : 0.3f * 1.5f, a = s;
        float shift = ElasticShift(a, p);
        // t runs from -1 to 1, and both halves give 0.5 at t = 0.
        float t = 2.0f * x - 1.0f;
        if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * kTwoPi / p));
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBack:
        // Dips below zero first when s is positive: s = 1.7 at x = 0.5 gives -0.0875.
        return x * x * ((s + 1.0f) * x - s);
    case Ease::OutBack:
        x -= 1.0f;
        return x * x * ((s + 1.0f) * x + s) + 1.0f;
    case Ease::InOutBack: {
        float s2 = s * 1.525f;
        float t = x * 2.0f;
        if (t < 1.0f) return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
        t -= 2.0f;
        return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - x);
    case Ease::OutBounce:
        return OutBounce(x);
    case Ease::InOutBounce:
        if (x < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * x));
        return 0.5f * OutBounce(2.0f * x - 1.0f) + 0.5f;
    }
    // Reached only by an ease value that matches no case, which is then treated as linear.
    return x;
}
