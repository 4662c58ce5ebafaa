#pragma once
// Relays the named events of the clips played on its node to the model's
// owner (sendTarget), with this node. The owner, a component at the root of
// the same model, sets itself as the receiver when it is created; without
// one the events are dropped.
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "game/battle/IAnimationInter.h"

#include <string>

class AnimationEvent : public Component, public IAnimationEventReceiver {
public:
    IAnimationInter* sendTarget = nullptr; // lives as long as this node

    void ModelAnimationEvent(const std::string& arg);
    void OnAnimationEvent(const std::string& name) override { ModelAnimationEvent(name); }
};
