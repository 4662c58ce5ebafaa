#pragma once
// One world: its id (from 1) and its battle scenery. A scenery is loaded when
// its world is first entered, not with the table: most runs never reach the
// later worlds.
#include "engine/assets/LazyRef.h"
#include "engine/scene/Node.h"
#include "game/config/BaseConfig.h"

class WorldInfoConfigInfo : public BaseConfig {
public:
    int WorldID = 0;
    LazyRef<Node> WorldPrefab;

    int GetKey() const override { return WorldID; }
    std::string_view BadField() const override;
};
