#pragma once
// Helpers shared by the animation tests: a receiver that records events and
// a state behaviour that records what it hears, into one shared log.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

class EventRecorder : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent; // extra reaction, if any
    void OnAnimationEvent(const std::string& name) override {
        events.push_back(name);
        if (onEvent) onEvent(name);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events)
            n += e == name;
        return n;
    }
};

class RecordingBehaviour : public StateMachineBehaviour {
public:
    RecordingBehaviour(std::vector<std::string>* log, std::string label)
        : log_(log), label_(std::move(label)) {}
    void OnStateEnter(Animator*, const AnimatorStateInfo& info) override {
        log_->push_back("enter " + label_ + (info.IsName(label_) ? "" : " (wrong info)"));
    }
    void OnStateExit(Animator*, const AnimatorStateInfo& info) override {
        log_->push_back("exit " + label_ + (info.IsName(label_) ? "" : " (wrong info)"));
    }

private:
    std::vector<std::string>* log_;
    std::string label_;
};
