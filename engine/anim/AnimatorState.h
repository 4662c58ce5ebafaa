#pragma once
// One state of an Animator: a clip played at a speed, a tag, the behaviours
// that hear it being entered and left, and the condition that selects it.
//
// A state with a `parameter` is selected while that integer parameter
// equals `equals`; a state without one is entered only as the default state
// or by Animator::Play. In a template:
//
//   { "name": "Attack", "clip": "@Anims/HeroAttack", "speed": 1, "tag": "1",
//     "parameter": "AnimatorState", "equals": 1, "loop": "Once",
//     "behaviours": [ { "type": "AnimationStateMachineBehaviour", "tag": "1" } ] }
//
// Copying a state copies its behaviours (each animator has its own).
#include "engine/anim/AnimationClipRef.h"
#include "engine/anim/StateMachineBehaviour.h"

#include <memory>
#include <string>
#include <vector>

// Whether a state's clip loops.
enum class AnimatorStateLoop { Clip, Once, Loop }; // Clip: as the clip says

struct AnimatorState {
    AnimatorState() = default;
    AnimatorState(std::string stateName, AnimationClipRef stateClip)
        : name(std::move(stateName)), clip(std::move(stateClip)) {}
    AnimatorState(const AnimatorState& other);
    AnimatorState& operator=(const AnimatorState& other);
    AnimatorState(AnimatorState&&) noexcept = default;
    AnimatorState& operator=(AnimatorState&&) noexcept = default;

    std::string name;
    AnimationClipRef clip;
    float speed = 1.0f;
    std::string tag;
    AnimatorStateLoop loop = AnimatorStateLoop::Clip;
    std::string parameter; // selects the state while parameter == equals ("" = no condition)
    int equals = 0;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

    bool hasCondition() const { return !parameter.empty(); }
    bool loops() const;

    // ---- building in code ----
    AnimatorState& When(std::string parameterName, int value) {
        parameter = std::move(parameterName);
        equals = value;
        return *this;
    }
    AnimatorState& SetSpeed(float value) {
        speed = value;
        return *this;
    }
    AnimatorState& SetTag(std::string value) {
        tag = std::move(value);
        return *this;
    }
    AnimatorState& SetLoop(AnimatorStateLoop value) {
        loop = value;
        return *this;
    }
    template <typename T, typename... Args> T* AddBehaviour(Args&&... args) {
        auto b = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        behaviours.push_back(std::move(b));
        return raw;
    }
};
