/*
 * Marks each copy with the pool's kind as it passes through GetPoolComponent.
 */
#include "game/pool/PoolComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "game/pool/Pool.h"

REGISTER_COMPONENT(Pool);

void PoolComponent::Start() {
    BasePoolComponent::Start();
    // The typed GetNode skips GetPoolComponent for idle copies, so they need their kind
    // beforehand.
    for (const Ref<Node>& copy : PoolList)
        if (Node* n = copy.get()) GetPoolComponent(n);
}

IPool* PoolComponent::GetPoolComponent(Node* childNode) {
    AbstractPool* pool = childNode->GetComponent<AbstractPool>();
    if (!pool) pool = childNode->AddComponent<Pool>();
    pool->SetPoolType(poolType);
    return pool;
}
