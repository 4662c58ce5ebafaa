#pragma once
// Base of a pooled node's component that carries its configuration record
// (arrows, monsters, flying arrows). The record belongs to its table, which
// lives for the whole run; the component only points at it. Subclasses reset
// themselves in RecycleNode/ReuseNode (both do nothing here).
#include "game/core/BaseMonBehaviour.h"
#include "game/pool/IConfigPool.h"
#include "game/pool/IPool.h"

template <typename T> class BaseConfigPool : public BaseMonBehaviour, public IConfigPool<T>, public IPool {
public:
    const T* ConfigInfo() const override { return configInfo_; }
    void Init(const T* config) override { configInfo_ = config; }
    void RecycleNode() override {}
    void ReuseNode() override {}

private:
    const T* configInfo_ = nullptr;
};
