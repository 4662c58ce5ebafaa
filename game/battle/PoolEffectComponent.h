#pragma once
// A one-shot effect of the node pool manager (the tap hit and the death
// blow): its particle systems play when the node is handed out, and once
// every one of them has stopped and its last particle died the node goes
// back to its pool by itself, so effects never pile up.
#include "engine/render/ParticleSystem.h"
#include "game/pool/AbstractPool.h"

#include <vector>

class PoolEffectComponent : public AbstractPool {
public:
    // Longest time an effect may stay out, in seconds (a looping system
    // would otherwise keep its node forever).
    float maxLifetime = 3.0f;

    void Awake() override;
    void ReuseNode() override;
    void Update() override;

private:
    std::vector<Ref<ParticleSystem>> systems;
    float age = 0.0f;
};
