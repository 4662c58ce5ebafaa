#pragma once
// One world: its id (from 1) and its battle scenery.
#include "engine/scene/Node.h"
#include "game/config/BaseConfig.h"

class WorldInfoConfigInfo : public BaseConfig {
public:
    int WorldID = 0;
    Ref<Node> WorldPrefab;

    int GetKey() const override { return WorldID; }
    std::string_view BadField() const override;
};
