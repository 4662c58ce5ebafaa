/*
 * Replays the effect's particle systems on every reuse and sends the node back when they have all
 * stopped or its time is up.
 */
#include "game/battle/PoolEffectComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "game/pool/NodePoolManager.h"

REGISTER_COMPONENT(PoolEffectComponent, maxLifetime);

void PoolEffectComponent::Awake() {
    AbstractPool::Awake();
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        systems.emplace_back(ps);
}

void PoolEffectComponent::ReuseNode() {
    age = 0.0f;
    for (auto& ps : systems)
        if (ps) {
            // false limits the call to this one system; the children are in the list themselves.
            ps->Clear(false);
            ps->Play(false);
        }
}

void PoolEffectComponent::Update() {
    age += Time::deltaTime;
    bool alive = false;
    for (auto& ps : systems)
        if (ps && !ps->isStopped()) alive = true;
    if (alive && age < maxLifetime) return;
    // Only a node handed out by a pool goes back; a loose copy stays.
    if (poolType != PoolType::None) NodePoolManager::Instance()->RecycleNode(node);
}
