#pragma once
// A node of the node pool manager knows the kind of pool it belongs to, so it
// can be given back by itself (NodePoolManager::RecycleNode).
#include "game/pool/PoolType.h"

class IPoolInter {
public:
    virtual ~IPoolInter() = default;
    virtual ::PoolType GetPoolType() const = 0;
    virtual void SetPoolType(::PoolType value) = 0;
};
