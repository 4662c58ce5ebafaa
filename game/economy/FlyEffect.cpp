#include "game/economy/FlyEffect.h"

#include "game/economy/CoinComponent.h"

FlyEffect::FlyEffect(Node* flyNode, Transform* Parent) {
    flyPool = BasePoolComponent::Init(flyNode, Parent, Parent, flyCount);
}

void FlyEffect::StartFly(Vector3 startLocalPos, Vector3 endLocalPos) {
    BasePoolComponent* pool = flyPool.get();
    if (!pool) {
        ErrLog("the coin pool is gone");
        return;
    }
    for (int i = 0; i < flyCount; ++i) {
        Node* coinNode = pool->GetNode();
        if (!coinNode) return; // no template: the pool has logged it
        CoinComponent* coin = coinNode->GetComponent<CoinComponent>();
        if (!coin) coin = coinNode->AddComponent<CoinComponent>();
        coinNode->transform->localPosition = startLocalPos;
        coin->SetFlyParam(flyAllTime);
        // The coin comes back through the pool handle, which stays safe even
        // if this burst's owner goes first.
        coin->InitAnimation(endLocalPos, [pool = flyPool](Node* n) {
            if (BasePoolComponent* p = pool.get()) p->RecycleNode(n);
        });
    }
}

void FlyEffect::FlyNodeMoveEnd(Node* flyNode) {
    if (BasePoolComponent* pool = flyPool.get()) pool->RecycleNode(flyNode);
}
