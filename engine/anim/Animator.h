#pragma once
// The animation controller of a model: integer parameters select which of
// its states plays; each state plays a clip on the node and its descendants
// and fires the clip's events at the node's IAnimationEventReceiver
// components.
//
// Selection, every frame before the clip moves on:
//   - the first state (in order) whose condition holds (parameter == equals)
//     is entered unless it is playing already (playing it again does not
//     restart it);
//   - when no condition holds and the playing state has a condition, the
//     default state is entered; a state without a condition (the default
//     state, or one started by Play) keeps playing.
// A switch is immediate (no cross-fade): the old state's behaviours hear
// OnStateExit, then the new state starts at its beginning and its
// behaviours hear OnStateEnter.
//
// Time: the animator moves on in the Update phase by Time::deltaTime
// (Time::unscaledDeltaTime in UnscaledTime mode) × speed × the state's
// speed, so it stands still while Time::timeScale is 0. Negative speeds
// count as 0.
//
// Enabling the animator enters its default state (or the state Play asked
// for while it was off); disabling it leaves the state (OnStateExit) and
// puts the parameters back to their defaults, so a pooled model starts
// over each time it is switched on.
//
// In a template:
//   { "type": "Animator", "defaultState": "Idle", "speed": 1,
//     "parameters": [ { "name": "AnimatorState", "defaultValue": 0 } ],
//     "states": [ { "name": "Idle", "clip": "@Anims/HeroIdle", "parameter": "AnimatorState", "equals": 0 },
//     ... ] }
// Parameters named by a condition need not be listed (they start at 0).
#include "engine/anim/AnimationClipBinding.h"
#include "engine/anim/AnimationPlayback.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AnimatorParameter {
    std::string name;
    int defaultValue = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::string defaultState; // "" = the first state
    float speed = 1.0f;       // overall playback speed
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // ---- building in code ----
    // Adds a state (the reference is valid until the next AddState).
    AnimatorState& AddState(std::string name, AnimationClipRef clip = nullptr);
    void AddParameter(std::string name, int defaultValue = 0);

    // ---- parameters ----
    // Setting a parameter the animator does not have logs a warning and is ignored.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // ---- states ----
    // The state playing now (an invalid info when none plays).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    // The playing state, or nullptr.
    const AnimatorState* currentState() const;
    // Enters `stateName` now, from `normalizedTime` into its clip (it
    // restarts a state that is playing). While the animator is off the state
    // is entered when it is switched on. An unknown name logs a warning.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Resolves the clips' targets again (after the hierarchy or the states
    // changed), puts the parameters back to their defaults and, if playing,
    // enters the default state.
    void Rebind();

    // Every behaviour of every state, in state order.
    const std::vector<StateMachineBehaviour*>& behaviours() const;
    template <typename T> std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (StateMachineBehaviour* b : behaviours())
            if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves the animator on by `deltaTime` seconds now, as a frame does
    // (states added after it was switched on are entered here).
    void Tick(float deltaTime);

    // While a clip event is being sent: the seconds of game time by which
    // this step runs past the event's moment (0 at any other time). What an
    // event starts (an arrow loosed) can make up for them, so it happens as
    // early at a coarse step as at a fine one.
    float timeSinceEvent() const { return timeSinceEvent_; }

private:
    void EnsureBound() const;
    void Bind() const;
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int DefaultIndex() const;
    void ResetParameters();
    void EvaluateConditions();
    // Enters the state Play asked for while off, or the default state.
    bool EnterInitial();
    // Leaves the playing state and enters `index`; false when a behaviour
    // took over (it played another state or switched the animator off).
    bool Switch(int index, float normalizedTime);
    void Exit();
    void Sample() const;
    AnimatorStateInfo Info(int index) const;

    // Derived from `states` and `parameters` when first needed.
    struct Bound {
        std::vector<AnimationClipBinding> clips; // per state
        std::vector<int> condition;              // per state: parameter index or -1
        std::vector<std::string> names;          // parameters: declared, then named by conditions
        std::vector<int> defaults;
        std::vector<int> values; // the parameters' current values
        std::vector<StateMachineBehaviour*> behaviours;
        int defaultIndex = -1;
        bool done = false;
    };
    mutable Bound bound_;

    int current_ = -1;
    int pendingPlay_ = -1; // Play while off: entered on enable
    float pendingTime_ = 0.0f;
    uint32_t generation_ = 0; // bumped by every switch and exit
    float timeSinceEvent_ = 0.0f;
    AnimationPlayback playback_;
};
