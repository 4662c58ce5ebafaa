#pragma once
// A projected shadow: on its first frame a shadow camera on this node starts
// rendering the caster layers, drawn with the replacement shader, into the
// texture "ShadowRT", and the projector on this node lays that texture on
// every receiver layer (darkening them where the casters are).
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/core/BaseMonBehaviour.h"

#include <memory>

class ProjectionComponent : public BaseMonBehaviour {
public:
    float mProjectorSize = 23.0f;
    int mRenderTexSize = 2048;
    Ref<Shader> replaceshader;
    int mLayerCaster = 0;         // layer mask of the casters
    int mLayerIgnoreReceiver = 0; // layer mask the shadow is not laid on

    Ref<Projector> mProjector;
    Ref<Camera> mShadowCam;
    Ref<RenderTexture> mShadowRT;

    void Start() override;

private:
    std::unique_ptr<RenderTexture> shadowTexture;
    std::unique_ptr<Material> projectorMaterial;
};
