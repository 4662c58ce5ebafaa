#pragma once
// A float value over time: keyframes and how to get from one to the next.
//
//   Linear    straight lines between keys (the default)
//   Smooth    cubic Hermite segments using each key's in/out tangent
//             (slopes in value per second; all zero gives ease-in-out)
//   Constant  holds a key's value until the next key (switches, "active")
//
// Before the first key the curve holds the first value, after the last key
// the last value; a curve without keys is 0.
#include <cstddef>
#include <initializer_list>
#include <vector>

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at this key (Smooth)
    float outTangent = 0.0f; // slope leaving this key (Smooth)
};

enum class CurveInterpolation { Linear, Smooth, Constant };

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keyframes,
                   CurveInterpolation mode = CurveInterpolation::Linear);

    std::vector<Keyframe> keys; // in time order (SortKeys restores it after direct edits)
    CurveInterpolation interpolation = CurveInterpolation::Linear;

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // One value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    // Adds a key in time order; a key already at `time` takes the new value.
    void AddKey(float time, float value);
    void AddKey(Keyframe key);
    // Puts keys back in time order (stable: keys at the same time keep their order).
    void SortKeys();

    float Evaluate(float time) const;
    // The time of the last key (0 without keys).
    float lastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    // The same, for a caller that samples at advancing times (an animated
    // node): `segment` keeps the segment found last time (the index of its
    // later key; start it at 1), which is tried, and the one after it,
    // before a search. It is checked against the keys on every use.
    float Evaluate(float time, size_t& segment) const;

private:
    float Between(size_t next, float time) const;
};
