#pragma once
// Behaviour attached to a state of an Animator: it hears the state being
// entered, updated (every frame while it plays) and left. When an Animator
// switches state, the old state's behaviours hear OnStateExit first, then
// the new state's OnStateEnter. Switching the animator off leaves its state
// (OnStateExit); switching it on enters its default state.
//
// Each animator has its own behaviour objects: copying an animator (or a
// state) copies its behaviours. Types registered with
// REGISTER_STATE_BEHAVIOUR (StateMachineBehaviourRegistry.h) can be written
// in templates and are copied field by field; override Clone otherwise.
#include <memory>

class Animator;
class AnimatorStateInfo;

class StateMachineBehaviour {
public:
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = default;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/) {}
    virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/) {}
    virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/) {}

    // A new behaviour for another animator: a registered type gets a fresh
    // object with its registered fields copied. nullptr when the type is not
    // registered: the copy then shares this object.
    virtual std::shared_ptr<StateMachineBehaviour> Clone() const;

    // The registered type name, or "StateMachineBehaviour".
    const char* TypeName() const;
};
