#pragma once
// Marks a particle effect so that it reports when it stops: on its first
// frame it switches the node's particle system to reporting by callback and
// passes the report to sendTarget when one is set.
#include "engine/render/ParticleSystem.h"
#include "game/battle/IParticleSystemInter.h"
#include "game/core/BaseMonBehaviour.h"

class ParticleSystemEvent : public BaseMonBehaviour {
public:
    IParticleSystemInter* sendTarget = nullptr;
    Ref<ParticleSystem> ps;

    void Start() override;
};
