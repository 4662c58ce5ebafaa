/*
 * Forwards a clip event's name to sendTarget together with the component's own node.
 */
#include "game/battle/AnimationEvent.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(AnimationEvent);

void AnimationEvent::ModelAnimationEvent(const std::string& arg) {
    if (sendTarget) sendTarget->OnModelAnimationEvent(node, arg);
}
