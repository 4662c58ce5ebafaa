/*
 * Plays one state's clip at a time and changes state when integer parameters match the states'
 * conditions. Bind turns names into indices and curves into transforms, kept in bound_, whose
 * clips and condition lists run parallel to states. Tick checks conditions, moves the play head,
 * fires events, samples the pose, updates the behaviours and checks conditions once more. Events
 * and behaviours may call back into the animator or destroy it: generation_ rises with every Exit
 * or Switch so that a running loop can tell it is outdated, and a Ref to the animator shows
 * whether it still exists.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <memory>

namespace {
std::string OwnerName(const Component* c) {
    return c->node ? c->node->name : std::string("?");
}
} // namespace

AnimatorState& Animator::AddState(std::string name, AnimationClipRef clip) {
    bound_.done = false;
    return states.emplace_back(std::move(name), std::move(clip));
}

// A known name only gets a new default. Its current value survives the next Bind: a parameter at 3
// whose default becomes 5 stays 3 until ResetParameters.
void Animator::AddParameter(std::string name, int defaultValue) {
    for (AnimatorParameter& p : parameters)
        if (p.name == name) {
            p.defaultValue = defaultValue;
            bound_.done = false;
            return;
        }
    parameters.push_back({std::move(name), defaultValue});
    bound_.done = false;
}

void Animator::EnsureBound() const {
    // The size check catches states added or removed directly. Edits that keep the count, such as
    // giving a state another clip, need Rebind.
    if (!bound_.done || bound_.clips.size() != states.size()) Bind();
}

void Animator::Bind() const {
    // Built aside because the old bound_ is still needed to carry the values over.
    Bound b;
    // Parameters: the declared ones, then those only conditions name.
    for (const AnimatorParameter& p : parameters) {
        // When a name is declared twice, the first declaration supplies the default.
        if (std::find(b.names.begin(), b.names.end(), p.name) != b.names.end()) continue;
        b.names.push_back(p.name);
        b.defaults.push_back(p.defaultValue);
    }
    for (const AnimatorState& s : states) {
        if (!s.hasCondition() || std::find(b.names.begin(), b.names.end(), s.parameter) != b.names.end())
            continue;
        b.names.push_back(s.parameter);
        b.defaults.push_back(0);
    }
    // Values carry over by name; new parameters start at their defaults.
    b.values = b.defaults;
    for (size_t i = 0; i < b.names.size(); ++i) {
        auto old = std::find(bound_.names.begin(), bound_.names.end(), b.names[i]);
        if (old != bound_.names.end()) b.values[i] = bound_.values[old - bound_.names.begin()];
    }
    std::string owner = OwnerName(this);
    b.clips.resize(states.size());
    // -1 marks a state without a condition, which EvaluateConditions never picks as a match.
    b.condition.assign(states.size(), -1);
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        if (node) b.clips[i].Bind(node, s.clip, owner);
        if (s.hasCondition())
            b.condition[i] =
                static_cast<int>(std::find(b.names.begin(), b.names.end(), s.parameter) - b.names.begin());
        // Plain pointers, owned by the states; they hold only as long as the states keep those
        // behaviours.
        for (const auto& behaviour : s.behaviours)
            if (behaviour) b.behaviours.push_back(behaviour.get());
    }
    b.defaultIndex = states.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        int found = -1;
        for (size_t i = 0; i < states.size() && found < 0; ++i)
            if (states[i].name == defaultState) found = static_cast<int>(i);
        if (found >= 0)
            b.defaultIndex = found;
        else if (!states.empty())
            Debug::LogWarning("[Animator]: '" + owner + "': default state '" + defaultState +
                              "' does not exist; '" + states[0].name + "' is used");
    }
    b.done = true;
    bound_ = std::move(b);
}

// Searches the bound names, so callers run EnsureBound first.
int Animator::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < bound_.names.size(); ++i)
        if (bound_.names[i] == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::DefaultIndex() const {
    return bound_.defaultIndex;
}

void Animator::ResetParameters() {
    bound_.values = bound_.defaults;
}

void Animator::SetInteger(std::string_view name, int value) {
    EnsureBound();
    int i = FindParameter(name);
    if (i < 0) {
        Debug::LogWarning("[Animator]: '" + OwnerName(this) + "': no parameter '" + std::string(name) + "'");
        return;
    }
    // Only stores the value. The state changes when Tick next evaluates the conditions.
    bound_.values[i] = value;
}

int Animator::GetInteger(std::string_view name) const {
    EnsureBound();
    int i = FindParameter(name);
    // An unknown name reads as 0 without a warning; HasParameter tells the two cases apart.
    return i < 0 ? 0 : bound_.values[i];
}

bool Animator::HasParameter(std::string_view name) const {
    EnsureBound();
    return FindParameter(name) >= 0;
}

const std::vector<StateMachineBehaviour*>& Animator::behaviours() const {
    EnsureBound();
    return bound_.behaviours;
}

const AnimatorState* Animator::currentState() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? &states[current_] : nullptr;
}

// Name, tag and speed come from the given state but time, length and loop from the shared play
// head, so the result is meaningful only for the state that head belongs to.
AnimatorStateInfo Animator::Info(int index) const {
    if (index < 0 || index >= static_cast<int>(states.size())) return {};
    const AnimatorState& s = states[index];
    return AnimatorStateInfo(s.name, s.tag, playback_.normalizedTime(), playback_.length(), s.speed,
                             playback_.loop());
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    return Info(current_);
}

void Animator::Sample() const {
    if (current_ >= 0 && current_ < static_cast<int>(bound_.clips.size()))
        bound_.clips[current_].Sample(playback_.time());
}

void Animator::Exit() {
    if (current_ < 0) return;
    uint32_t gen = ++generation_;
    int leaving = current_;
    AnimatorStateInfo info = Info(leaving);
    // Cleared before the callbacks, so an Exit called from inside OnStateExit returns at once and
    // currentState() is null there.
    current_ = -1;
    for (size_t k = 0; leaving < static_cast<int>(states.size()) && k < states[leaving].behaviours.size();
         ++k) {
        // The copied pointer keeps the behaviour alive through its own callback, even if that
        // callback removes it from the list.
        std::shared_ptr<StateMachineBehaviour> b = states[leaving].behaviours[k];
        if (b) b->OnStateExit(this, info);
        if (generation_ != gen) return;
    }
}

// Leaves the current state, then starts the state at index, even if it is the same one, which
// restarts it. Returns true only if every OnStateEnter ran and none of them changed the state or
// destroyed the animator.
bool Animator::Switch(int index, float normalizedTime) {
    Ref<Animator> self(this);
    Exit();
    if (!self) return false;
    uint32_t gen = ++generation_;
    if (index < 0 || index >= static_cast<int>(states.size())) return false;
    current_ = index;
    const AnimatorState& s = states[index];
    float length = s.clip ? s.clip->GetLength() : 0.0f;
    // Converts passes to seconds: 1.25 on a looping clip of 2 seconds is 2.5 seconds, which Start
    // splits into one pass and 0.5 seconds.
    playback_.Start(length, s.loops(), std::max(0.0f, normalizedTime) * length);
    // Poses the node at once, so OnStateEnter already sees the new state's first pose.
    Sample();
    AnimatorStateInfo info = Info(index);
    for (size_t k = 0; k < states[index].behaviours.size(); ++k) {
        std::shared_ptr<StateMachineBehaviour> b = states[index].behaviours[k];
        if (b) b->OnStateEnter(this, info);
        if (!self || generation_ != gen) return false;
        if (index >= static_cast<int>(states.size())) return false;
    }
    return true;
}

void Animator::EvaluateConditions() {
    int target = -1;
    // The first match in list order wins, so earlier states have priority.
    for (size_t i = 0; i < states.size() && target < 0; ++i) {
        int p = bound_.condition[i];
        if (p >= 0 && bound_.values[p] == states[i].equals) target = static_cast<int>(i);
    }
    if (target >= 0) {
        if (target != current_) Switch(target, 0.0f);
        return;
    }
    // Nothing matches. A state that has a condition has just lost it and gives way to the default;
    // one without a condition, perhaps started by Play, carries on. With attack requiring action
    // == 2, setting action to 0 ends the attack and returns to the default state.
    if (current_ >= 0 && bound_.condition[current_] >= 0) {
        int d = DefaultIndex();
        if (d >= 0 && d != current_) Switch(d, 0.0f);
    }
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    EnsureBound();
    int index = FindState(stateName);
    if (index < 0) {
        Debug::LogWarning("[Animator]: '" + OwnerName(this) + "': no state '" + std::string(stateName) +
                          "' to play");
        return;
    }
    // Nothing is playing, so the request waits for EnterInitial; a later Play replaces it.
    if (!isActiveAndEnabled() || current_ < 0) {
        pendingPlay_ = index;
        pendingTime_ = normalizedTime;
        return;
    }
    Switch(index, normalizedTime);
}

void Animator::Rebind() {
    Bind();
    // Bind has carried the old values over; this discards them, so a rebound animator starts from
    // its defaults.
    ResetParameters();
    if (current_ >= 0 && isActiveAndEnabled()) Switch(DefaultIndex(), 0.0f);
}

bool Animator::EnterInitial() {
    EnsureBound();
    int start =
        pendingPlay_ >= 0 && pendingPlay_ < static_cast<int>(states.size()) ? pendingPlay_ : DefaultIndex();
    float at = pendingPlay_ >= 0 ? pendingTime_ : 0.0f;
    // Consumed before the switch, so the request applies to one start only.
    pendingPlay_ = -1;
    return start >= 0 && Switch(start, at);
}

void Animator::OnEnable() {
    EnterInitial();
}

void Animator::OnDisable() {
    Exit();
    // Runs after Exit, so OnStateExit still reads the values that were in force.
    ResetParameters();
}

void Animator::Update() {
    Tick(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void Animator::Tick(float deltaTime) {
    EnsureBound();
    // States added after the animator was switched on start here.
    if (current_ < 0 && (!isActiveAndEnabled() || !EnterInitial())) return;
    Ref<Animator> self(this);
    // Runs before the step, so a state chosen by a parameter set since the last tick receives this
    // whole step.
    EvaluateConditions();
    if (!self || current_ < 0) return;

    uint32_t gen = generation_;
    const AnimatorState& s = states[current_];
    // Negative speeds count as 0, so clips never run backwards. An animator speed of 2 and a state
    // speed of 0.5 give a rate of 1.
    float rate = std::max(0.0f, speed) * std::max(0.0f, s.speed);
    float step = deltaTime * rate;
    AnimationClip* clip = s.clip.get();
    bool go = playback_.Advance(clip, step, [&](const AnimationClipEvent& e, float after) {
        // Turns clip seconds into the caller's seconds: 0.2 past the event at rate 2 is 0.1.
        timeSinceEvent_ = after / rate; // rate > 0: the step moved the clip
        IAnimationEventReceiver::SendTo(node, e.name);
        // Must come before any member is touched, since the receiver may have destroyed this
        // animator.
        if (!self) return false;
        timeSinceEvent_ = 0.0f;
        return generation_ == gen && current_ >= 0 && isActiveAndEnabled();
    });
    // After a change of state, Switch has already posed the new clip, so the rest of this tick no
    // longer applies.
    if (!go || !self || generation_ != gen) return;
    // A step of 0 leaves the pose alone, but the behaviours below are still updated.
    if (step > 0.0f) Sample();

    AnimatorStateInfo info = Info(current_);
    int index = current_;
    for (size_t k = 0; k < states[index].behaviours.size(); ++k) {
        std::shared_ptr<StateMachineBehaviour> b = states[index].behaviours[k];
        if (b) b->OnStateUpdate(this, info);
        if (!self || generation_ != gen || index >= static_cast<int>(states.size())) return;
    }
    // A parameter set by this update's events (an attack's end asking for
    // idle) switches the state now, not an update later: at a coarse step a
    // whole frame would pass in the finished state.
    EvaluateConditions();
}
