/*
 * Stateless scalar functions that the colour and rotation code builds on. Powers, roots and
 * trigonometry are computed in double and narrowed, while floor, ceiling and rounding stay in
 * float. Wrapping rests on Repeat, which PingPong and DeltaAngle both call first.
 */
#pragma once
// Scalar helpers in the engine's float conventions (degrees, clamped lerps).
#include <algorithm>
#include <cmath>

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, far too small to serve alone as a tolerance between ordinary
    // values.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = INFINITY;

    // Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends return 0 instead of dividing by zero. Reversed ends work: from 10 to 0, the value
    // 2.5 gives -7.5 / -10 = 0.75.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float Abs(float v) { return std::fabs(v); }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // The float power is the double power narrowed to float.
    static float Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
    static float Sqrt(float v) { return static_cast<float>(std::sqrt(static_cast<double>(v))); }
    static float Sin(float v) { return static_cast<float>(std::sin(static_cast<double>(v))); }
    static float Cos(float v) { return static_cast<float>(std::cos(static_cast<double>(v))); }
    static float Tan(float v) { return static_cast<float>(std::tan(static_cast<double>(v))); }
    static float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
    static float Acos(float v) { return static_cast<float>(std::acos(static_cast<double>(v))); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Floors before the cast because a cast alone truncates towards zero: -1.5 gives -2 here, not
    // -1.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Rounds half to even, as the platform's Mathf.Round does.
    static float Round(float v) { return std::nearbyint(v); }
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // The tolerance is a millionth of the larger magnitude, so about 0.001 around 1000. Near zero
    // it shrinks with the values, and the Epsilon term only keeps it from reaching 0.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Flooring wraps negative values upwards: -30 with length 360 gives -30 + 360 = 330. The clamp
    // catches rounding at the ends. length must be above 0, as 0 yields NaN.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Rises to length and falls back over a period of twice that: with length 5, 7 gives 5 - |7 -
    // 5| = 3.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Returns the target itself once it is within reach, so steps of 3 from 0 to 10 go 3, 6, 9,
    // 10. A negative maxDelta moves away from the target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // The shorter signed turn, above -180 and up to 180: from 350 to 10 the wrapped difference is
    // 20, from 10 to 350 it is 340 and becomes -20.
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
};
