/*
 * Describes one arrow kind: its ID is the table key and, as text, the pool key. A default record,
 * with ID 0 and no Prefab, fails BadField.
 */
#pragma once
// A flying arrow (the game asks for record 1).
#include "engine/scene/Node.h"
#include "game/config/BasePoolConfig.h"

#include <string>

class SendArrowConfigInfo : public BasePoolConfig {
public:
    int ID = 0;
    Ref<Node> Prefab;

    int GetKey() const override { return ID; }
    std::string GetPoolKey() const override { return std::to_string(ID); }
    Node* GetPrefab() const override { return Prefab.get(); }
    std::string_view BadField() const override;
};
