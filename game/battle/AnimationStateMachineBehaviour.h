#pragma once
// The behaviour on each state of a model's animation controller: it knows
// the state's number (its tag, in decimal) and whether the state is playing
// (isExit false) or not (isExit true, also before it first plays).
#include "engine/anim/StateMachineBehaviour.h"

#include <string>

class AnimationStateMachineBehaviour : public StateMachineBehaviour {
public:
    std::string tag;
    bool isExit = true;

    // The tag as a number; false when it is not one.
    bool TagValue(int& value) const;

    void OnStateEnter(Animator* animator, const AnimatorStateInfo& stateInfo) override;
    void OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo) override;
};
