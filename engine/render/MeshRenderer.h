#pragma once
// Draws its node's MeshFilter mesh with a material (the default white lit
// material when none is set), while enabled and its node active, for cameras
// whose cullingMask has the node's layer.
//
//   color          multiplies the material's colour for this renderer only
//                  (flashes and tints without copying the material)
//   sortingOrder   within the transparent pass, a higher order draws later;
//                  equal orders sort back to front
//   receiveShadows whether projectors (blob shadows) fall on it
#include "engine/math/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

class Mesh;

class MeshRenderer : public Component {
public:
    Ref<Material> material;
    Color color = Color::white();
    int sortingOrder = 0;
    bool receiveShadows = true;

    // The material to draw with (the default one when none is set).
    Material* sharedMaterial() const;
    // The renderer's materials, as a list (this renderer has one).
    std::vector<Material*> sharedMaterials() const;
    void SetMaterials(const std::vector<Material*>& list);
    Mesh* mesh() const;
    // World-space box around the mesh (empty at the node when there is none).
    Bounds bounds() const;

    static const std::vector<MeshRenderer*>& all() { return live(); }

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<MeshRenderer*>& live();
};
