#pragma once
// Drives a model's animation controller through one integer parameter
// (`key`, the game uses "AnimatorState"). A request is carried out only
// when a state whose behaviour's tag names the number is not playing: the
// parameter is set and the controller's speed becomes the state's entry of
// animationSpeedDict (1 without one). Asking for the state that plays
// changes nothing and answers whether the parameter already holds it.
//
//   AnimatorInfo<>                  states by number
//   AnimatorInfo<MonsterAnimatorState>  the same by a value of the enumeration
//
// The controller switches state on its own next update (see Animator).
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "game/core/LogClass.h"

#include <map>
#include <string>

template <typename E = int> class AnimatorInfo;

template <> class AnimatorInfo<int> : public LogClass {
public:
    AnimatorInfo(::Animator* animator, std::string parameterKey);

    // The wrapped controller, or nullptr once it is gone.
    ::Animator* Animator() const { return animator_.get(); }
    std::string key;
    std::map<int, float> animationSpeedDict;

    // The controller's parameter `key` (0 without a controller).
    int CurrentState() const;
    bool SetAnimationState(int state);
    // Applies from the next request of the state.
    void SetAnimationSpeed(int state, float time) { animationSpeedDict[state] = time; }

private:
    Ref<::Animator> animator_;
};

template <typename E> class AnimatorInfo : public AnimatorInfo<int> {
public:
    using AnimatorInfo<int>::AnimatorInfo;
    using AnimatorInfo<int>::SetAnimationState;
    using AnimatorInfo<int>::SetAnimationSpeed;

    E AnimationState() const { return static_cast<E>(CurrentState()); }
    bool SetAnimationState(E state) { return SetAnimationState(static_cast<int>(state)); }
    void SetAnimationSpeed(E state, float time) { SetAnimationSpeed(static_cast<int>(state), time); }
};
