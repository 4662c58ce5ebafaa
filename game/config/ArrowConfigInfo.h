#pragma once
// One arrow level: its key is the level (from 1), its template the arrow
// model on the merge board.
#include "engine/scene/Node.h"
#include "game/config/BasePoolConfig.h"

#include <string>

class ArrowConfigInfo : public BasePoolConfig {
public:
    int ID = 0;
    Ref<Node> Prefab;

    int GetKey() const override { return ID; }
    std::string GetPoolKey() const override { return std::to_string(ID); }
    Node* GetPrefab() const override { return Prefab.get(); }
    std::string_view BadField() const override;
};
