#pragma once
// The IPool a pool puts on a copy that has none of its own: it ignores both
// notifications.
#include "engine/scene/Component.h"
#include "game/pool/IPool.h"

class BasePool : public Component, public IPool {
public:
    void RecycleNode() override {}
    void ReuseNode() override {}
};
