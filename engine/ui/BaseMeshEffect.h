#pragma once
// A component that changes the mesh of the graphic on its node after the
// graphic built it (Shadow, Outline). Effects apply in component order.
#include "engine/render/UIDrawList.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

class BaseMeshEffect : public Component {
public:
    // Changes the graphic's quads (four vertices each, local space).
    virtual void ModifyMesh(std::vector<UIVertex>& quads) = 0;
    // Appends the values ModifyMesh depends on, so the graphic rebuilds when
    // they change.
    virtual void AppendState(std::string& state) const = 0;
};
