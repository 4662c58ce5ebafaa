#pragma once
// A scene file (assets/Scenes/NAME.json = { "roots": [ template nodes ] })
// as loaded: its root nodes, detached, to be copied into the scene.
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

class SceneAsset : public Object {
public:
    std::vector<std::unique_ptr<Node>> roots;

protected:
    // Owned by Resources: released by Resources::UnloadAll only.
    void DestroyNow() override;
};
