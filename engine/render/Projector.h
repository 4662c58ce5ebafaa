#pragma once
// Throws a texture onto the opaque geometry in front of it, along its node's
// forward direction: the blob shadow under a character, or the shadow
// texture a shadow camera renders. Where the texture is bright (its
// brightness times its alpha), receivers are darkened towards the material's
// colour by the material's alpha; outside the projector's box, or on faces
// turned away from it, nothing changes. The effect fades out over the last
// quarter of the distance to the far plane.
//
// Without a material the projector uses the built-in blob: a soft round
// shadow, black at 60 % strength. The texture comes from the material's
// "_ShadowTex", else its main texture, else the soft round blob.
// Receivers are opaque MeshRenderers with receiveShadows on whose layer is
// not in ignoreLayers.
#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

class Projector : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 0.5f; // half the height of the projected square
    float aspectRatio = 1.0f;      // width / height
    float fieldOfView = 60.0f;     // when perspective
    float nearClipPlane = 0.1f;
    float farClipPlane = 10.0f;
    int ignoreLayers = 0;
    Ref<Material> material;

    // The material drawn with (the built-in blob when none is set).
    Material* sharedMaterial() const;
    Texture* shadowTexture() const;
    // World -> projector clip space (x, y, z in -1..1 inside the box).
    Matrix4x4 viewProjectionMatrix() const;
    // World-space box around the projected volume.
    Bounds bounds() const;

    static const std::vector<Projector*>& all() { return live(); }
    static Material* BlobMaterial();

    ~Projector() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Projector*>& live();
};
