/*
 * Turns a requested state number into a parameter and speed change on the wrapped controller,
 * after searching its behaviours for a matching tag. Every call copes with a controller that is
 * gone.
 */
#include "game/battle/AnimatorInfo.h"

#include "game/battle/AnimationStateMachineBehaviour.h"

AnimatorInfo<int>::AnimatorInfo(::Animator* animator, std::string parameterKey)
    : key(std::move(parameterKey)), animator_(animator) {
    logName = "AnimatorInfo";
}

int AnimatorInfo<int>::CurrentState() const {
    ::Animator* a = animator_.get();
    return a ? a->GetInteger(key) : 0;
}

bool AnimatorInfo<int>::SetAnimationState(int state) {
    ::Animator* a = animator_.get();
    if (!a) return false;
    // Read before the search, as the answer when no idle state has this tag.
    bool already = a->GetInteger(key) == state;
    for (StateMachineBehaviour* b : a->behaviours()) {
        auto* behaviour = dynamic_cast<AnimationStateMachineBehaviour*>(b);
        int tagValue = 0;
        if (!behaviour || !behaviour->TagValue(tagValue) || tagValue != state || !behaviour->isExit) continue;
        a->SetInteger(key, state);
        auto speed = animationSpeedDict.find(state);
        // Set on every switch, so the previous state's speed does not linger.
        a->speed = speed != animationSpeedDict.end() ? speed->second : 1.0f;
        return true;
    }
    return already;
}
