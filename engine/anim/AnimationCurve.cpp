/*
 * Stores keyframes in time order and computes the value between them. Both Evaluate overloads deal
 * with the ends of the curve first, find the segment around the time and leave the arithmetic to
 * Between. The searches in AddKey and Evaluate are binary and need sorted keys, so code that edits
 * keys directly must call SortKeys before using them.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keyframes, CurveInterpolation mode)
    : keys(keyframes), interpolation(mode) {
    SortKeys();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe{t0, value}, Keyframe{t1, value}}, CurveInterpolation::Constant);
}

void AnimationCurve::AddKey(float time, float value) {
    AddKey(Keyframe{time, value});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Finds the first key at or after the new time, which is either the key to replace or the
    // place to insert.
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // The whole key is replaced, so adding by time and value alone also sets both tangents back to
    // 0.
    if (at != keys.end() && at->time == key.time) {
        *at = key;
        return;
    }
    keys.insert(at, key);
}

void AnimationCurve::SortKeys() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    // Also a time that is not a number: no segment holds it.
    if (!(time < keys.back().time)) return keys.back().value;
    // The first key after `time`; the segment is [next - 1, next].
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // A time exactly on a key belongs to the segment starting there: with keys at 0, 1 and 2, time
    // 1 gives next = 2 and u = 0.
    return Between(static_cast<size_t>(next - keys.begin()), time);
}

float AnimationCurve::Evaluate(float time, size_t& segment) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (!(time < keys.back().time)) return keys.back().value;
    // There are two keys at least, and the first key after `time` is one of
    // 1 .. size - 1: the kept segment if it fits, else the next, else search.
    const size_t size = keys.size();
    auto fits = [&](size_t next) {
        return next >= 1 && next < size && keys[next - 1].time <= time && time < keys[next].time;
    };
    // With keys at 0, 1 and 2 and segment 1, time 1.2 moves on to segment 2 without a search.
    // Jumping back to 0.3 fails both tests and searches.
    if (!fits(segment)) {
        if (fits(segment + 1))
            ++segment;
        else
            segment = static_cast<size_t>(std::upper_bound(keys.begin(), keys.end(), time,
                                                           [](float t, const Keyframe& k) { return t < k.time; }) -
                                          keys.begin());
    }
    return Between(segment, time);
}

// The value on the segment [next - 1, next] at `time`.
float AnimationCurve::Between(size_t next, float time) const {
    // Needs 1 <= next < keys.size(), which both callers ensure.
    const Keyframe& b = keys[next];
    const Keyframe& a = keys[next - 1];
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float u = (time - a.time) / span;
    switch (interpolation) {
    case CurveInterpolation::Constant:
        return a.value;
    case CurveInterpolation::Smooth: {
        float u2 = u * u, u3 = u2 * u;
        // Hermite weights. Tangents are slopes per second while u runs from 0 to 1, hence the
        // factor span. From 0 to 1 with flat tangents, u = 0.25 gives 0.15625.
        float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
        float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
        return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
    case CurveInterpolation::Linear:
    default:
        return a.value + (b.value - a.value) * u;
    }
}
