/*
 * Looks up a particle effect once on waking, then plays it whenever the gold event arrives.
 */
#include "game/battle/CameraGold.h"

#include "engine/assets/TypeRegistrar.h"
#include "game/core/EventEnum.h"

REGISTER_COMPONENT(CameraGold);

void CameraGold::Awake() {
    BaseMonBehaviour::Awake();
    ps = GetComponentInChildren<ParticleSystem>(true);
    RegEvent<>(EventEnum::ShowGoldEffect, [this] {
        if (ParticleSystem* p = ps.get()) p->Play();
    });
}
