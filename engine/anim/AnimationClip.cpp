/*
 * Builds clips in code and answers questions about them. AddKey and SetCurve both go through
 * CurveFor, which finds or creates the curve for a path and property, while AddEvent inserts
 * straight into the event list. Each keeps its data in time order, and Prepare restores that order
 * after the fields were edited directly.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {
struct PropertyName {
    const char* text;
    AnimatedProperty property;
};
// The match is exact and case-sensitive; any other text parses as None.
constexpr PropertyName kProperties[] = {
    {"localPosition.x", AnimatedProperty::PositionX}, {"localPosition.y", AnimatedProperty::PositionY},
    {"localPosition.z", AnimatedProperty::PositionZ}, {"localEulerAngles.x", AnimatedProperty::EulerX},
    {"localEulerAngles.y", AnimatedProperty::EulerY}, {"localEulerAngles.z", AnimatedProperty::EulerZ},
    {"localRotation.x", AnimatedProperty::RotationX}, {"localRotation.y", AnimatedProperty::RotationY},
    {"localRotation.z", AnimatedProperty::RotationZ}, {"localRotation.w", AnimatedProperty::RotationW},
    {"localScale.x", AnimatedProperty::ScaleX},       {"localScale.y", AnimatedProperty::ScaleY},
    {"localScale.z", AnimatedProperty::ScaleZ},       {"active", AnimatedProperty::Active},
};
} // namespace

AnimatedProperty AnimationClipCurve::ParseProperty(std::string_view text) {
    for (const PropertyName& p : kProperties)
        if (text == p.text) return p.property;
    return AnimatedProperty::None;
}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string clipName) {
    return std::make_shared<AnimationClip>(std::move(clipName));
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    // A negative length becomes 0, which GetLength takes as "up to the last key or event".
    length = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}

AnimationClip& AnimationClip::SetLoop(bool value) {
    loop = value;
    return *this;
}

// The pointer leads into `curves`, so it must be used before another curve is added, which may
// move the elements. An unknown property adds no curve and gives nullptr, which the callers skip.
AnimationClipCurve* AnimationClip::CurveFor(std::string_view path, std::string_view property) {
    for (AnimationClipCurve& c : curves)
        if (c.path == path && c.property == property) return &c;
    AnimatedProperty p = AnimationClipCurve::ParseProperty(property);
    if (p == AnimatedProperty::None) {
        Debug::LogWarning("[AnimationClip]: clip '" + name + "': unknown property '" + std::string(property) +
                          "' (the key is ignored)");
        return nullptr;
    }
    AnimationClipCurve& c = curves.emplace_back();
    c.path = std::string(path);
    c.property = std::string(property);
    // Switches must not blend: with keys 1 at 0 s and 0 at 1 s, linear values would fall to 0.5
    // halfway and turn the node off at 0.5 s instead of 1 s.
    if (p == AnimatedProperty::Active) c.interpolation = CurveInterpolation::Constant;
    return &c;
}

AnimationClip& AnimationClip::AddKey(std::string_view path, std::string_view property, float time,
                                     float value) {
    if (AnimationClipCurve* c = CurveFor(path, property)) c->AddKey(time, value);
    return *this;
}

AnimationClip& AnimationClip::SetCurve(std::string_view path, std::string_view property,
                                       AnimationCurve curve) {
    if (AnimationClipCurve* c = CurveFor(path, property)) {
        // Only the AnimationCurve part is replaced, interpolation included; path and property
        // stay.
        static_cast<AnimationCurve&>(*c) = std::move(curve);
        c->SortKeys();
    }
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
    AnimationClipEvent e{time, std::move(eventName)};
    // The search needs `events` already sorted. It inserts after equal times: adding 0.4 to events
    // at 0.2, 0.4 and 0.9 puts it third, so simultaneous events keep the order they were added in.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationClipEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
    return *this;
}

const AnimationClipCurve* AnimationClip::FindCurve(std::string_view path, std::string_view property) const {
    for (const AnimationClipCurve& c : curves)
        if (c.path == path && c.property == property) return &c;
    return nullptr;
}

float AnimationClip::GetLength() const {
    // A set length wins even if keys lie beyond it. Otherwise a last key at 0.8 and an event at
    // 1.0 give 1.0, and a clip with neither gives 0.
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const AnimationClipCurve& c : curves)
        last = std::max(last, c.lastKeyTime());
    for (const AnimationClipEvent& e : events)
        last = std::max(last, e.time);
    return last;
}

void AnimationClip::Prepare() {
    if (length < 0.0f) length = 0.0f;
    for (AnimationClipCurve& c : curves)
        c.SortKeys();
    // Stable, so events at the same time keep their listed order, as in AddEvent.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationClipEvent& a, const AnimationClipEvent& b) { return a.time < b.time; });
}
