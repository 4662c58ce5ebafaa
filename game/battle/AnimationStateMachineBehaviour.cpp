/*
 * Parses a state's tag as a whole decimal number and tracks, by enter and exit, whether the state
 * is playing.
 */
#include "game/battle/AnimationStateMachineBehaviour.h"

#include "engine/anim/StateMachineBehaviourRegistry.h"

#include <charconv>

REGISTER_STATE_BEHAVIOUR(AnimationStateMachineBehaviour, tag);

bool AnimationStateMachineBehaviour::TagValue(int& value) const {
    const char* first = tag.data();
    const char* last = first + tag.size();
    // std::from_chars takes a minus sign but no plus, so "+3" needs the plus skipped.
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole tag must be digits: "12a" fails, though value already holds 12 by then.
    return error == std::errc() && end == last && first != last;
}

void AnimationStateMachineBehaviour::OnStateEnter(Animator*, const AnimatorStateInfo&) {
    isExit = false;
}
void AnimationStateMachineBehaviour::OnStateExit(Animator*, const AnimatorStateInfo&) {
    isExit = true;
}
