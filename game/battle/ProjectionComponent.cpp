/*
 * Builds the shadow chain once, in Start: a render texture, a camera that draws the casters into
 * it and a projector that lays it out through a cloned material. Camera and projector share node,
 * size and clip planes, so the texture lines up with the area it is projected on.
 */
#include "game/battle/ProjectionComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(ProjectionComponent, mProjectorSize, mRenderTexSize, replaceshader, mLayerCaster,
                   mLayerIgnoreReceiver);

void ProjectionComponent::Start() {
    BaseMonBehaviour::Start();
    // A size of 0 or less becomes 1, the smallest texture there can be.
    int size = mRenderTexSize > 0 ? mRenderTexSize : 1;
    shadowTexture = std::make_unique<RenderTexture>(size, size, 0, 1);
    shadowTexture->name = "ShadowRT";
    shadowTexture->filterMode = FilterMode::Bilinear;
    shadowTexture->wrapMode = WrapMode::Clamp;
    mShadowRT = shadowTexture.get();

    Projector* projector = GetComponent<Projector>();
    if (!projector) {
        ErrLog("no Projector on the node");
        return;
    }
    mProjector = projector;
    projector->orthographic = true;
    projector->orthographicSize = mProjectorSize;
    projector->ignoreLayers = mLayerIgnoreReceiver;
    // The shadow texture goes on a material of this projector's own, so a
    // shared material asset is left as it was.
    projectorMaterial = projector->sharedMaterial()->Clone();
    projectorMaterial->SetTexture("_ShadowTex", shadowTexture.get());
    projector->material = projectorMaterial.get();

    Camera* cam = node->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0, 1);
    cam->orthographic = true;
    cam->orthographicSize = mProjectorSize;
    // The low depth makes this camera render before those with a higher one, so they draw the
    // receivers with this frame's shadow.
    cam->depth = -100.0f;
    cam->nearClipPlane = projector->nearClipPlane;
    cam->farClipPlane = projector->farClipPlane;
    cam->targetTexture = shadowTexture.get();
    cam->cullingMask = mLayerCaster;
    cam->SetReplacementShader(replaceshader.get(), "RenderType");
    mShadowCam = cam;
}
