/*
 * Relays the stop of the node's particle system to a listener.
 */
#include "game/battle/ParticleSystemEvent.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(ParticleSystemEvent);

void ParticleSystemEvent::Start() {
    BaseMonBehaviour::Start();
    ps = GetComponent<ParticleSystem>();
    ParticleSystem* system = ps.get();
    if (!system) return;
    system->stopAction = ParticleStopAction::Callback;
    system->onStopped = [this](ParticleSystem* stopped) {
        // sendTarget is read when the system stops, so it may be set after Start.
        if (sendTarget) sendTarget->OnParticleSystemFinishEvent(stopped);
    };
}
