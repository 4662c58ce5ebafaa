#pragma once
// Base of the components on the node pool manager's nodes (floating texts,
// effects, the tutorial finger): it remembers its pool kind and hears the
// pool's notifications, doing nothing with them here.
#include "game/core/BaseMonBehaviour.h"
#include "game/pool/IPool.h"
#include "game/pool/IPoolInter.h"

class AbstractPool : public BaseMonBehaviour, public IPoolInter, public IPool {
public:
    ::PoolType GetPoolType() const override { return poolType; }
    void SetPoolType(::PoolType value) override { poolType = value; }
    void RecycleNode() override {}
    void ReuseNode() override {}

protected:
    ::PoolType poolType = ::PoolType::None;
};
