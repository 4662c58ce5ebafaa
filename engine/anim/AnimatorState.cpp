/*
 * Copying a state clones its behaviours, so animators share a behaviour object only when it cannot
 * be cloned.
 */
#include "engine/anim/AnimatorState.h"

namespace {
std::vector<std::shared_ptr<StateMachineBehaviour>>
CloneAll(const std::vector<std::shared_ptr<StateMachineBehaviour>>& from) {
    std::vector<std::shared_ptr<StateMachineBehaviour>> out;
    out.reserve(from.size());
    for (const auto& b : from) {
        if (!b) continue;
        std::shared_ptr<StateMachineBehaviour> copy = b->Clone();
        // A null clone leaves both states holding the same object; null entries in the source are
        // dropped.
        out.push_back(copy ? std::move(copy) : b);
    }
    return out;
}
} // namespace

AnimatorState::AnimatorState(const AnimatorState& o)
    : name(o.name), clip(o.clip), speed(o.speed), tag(o.tag), loop(o.loop), parameter(o.parameter),
      equals(o.equals), behaviours(CloneAll(o.behaviours)) {}

AnimatorState& AnimatorState::operator=(const AnimatorState& o) {
    // Without this check, self-assignment would swap the behaviours for clones, and pointers
    // returned by AddBehaviour could dangle.
    if (this == &o) return *this;
    name = o.name;
    clip = o.clip;
    speed = o.speed;
    tag = o.tag;
    loop = o.loop;
    parameter = o.parameter;
    equals = o.equals;
    behaviours = CloneAll(o.behaviours);
    return *this;
}

bool AnimatorState::loops() const {
    switch (loop) {
    case AnimatorStateLoop::Once:
        return false;
    case AnimatorStateLoop::Loop:
        return true;
    case AnimatorStateLoop::Clip:
    default:
        // A state without a clip counts as not looping.
        return clip && clip->loop;
    }
}
