#pragma once
// A coin burst: ten coins from one point to another, each flying 0.7 s in two
// legs (CoinComponent), drawn from a pool of coin nodes made in advance and
// given back when they arrive. Bursts may overlap; they share the pool.
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "game/core/LogClass.h"
#include "game/pool/BasePoolComponent.h"

class FlyEffect : public LogClass {
public:
    static constexpr int flyCount = 10;
    static constexpr float flyAllTime = 0.7f;

    // A pool of copies of `flyNode` (10 made in advance) whose coins fly
    // under `Parent`.
    FlyEffect(Node* flyNode, Transform* Parent);

    // One burst from `startLocalPos` to `endLocalPos` (local to the parent).
    void StartFly(Vector3 startLocalPos, Vector3 endLocalPos);
    // A coin arrived: back to the pool.
    void FlyNodeMoveEnd(Node* flyNode);

    Ref<BasePoolComponent> flyPool;
};
