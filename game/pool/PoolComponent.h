#pragma once
// A pool of the node pool manager: every copy carries an AbstractPool (a
// Pool is added when the template has none) that knows the pool's kind, so
// the copy can be given back through the manager.
#include "game/pool/BasePoolComponent.h"
#include "game/pool/PoolType.h"

class PoolComponent : public BasePoolComponent {
public:
    ::PoolType poolType = ::PoolType::None;

    // The base's first frame, then the kind on every idle copy.
    void Start() override;
    // The node's AbstractPool (a Pool is added when it has none), with the
    // pool's kind set on it.
    IPool* GetPoolComponent(Node* childNode) override;
};
