/*
 * Prepares a camera on first need and points it at a texture that is either borrowed or owned
 * here. Setters call EnsureCamera themselves, so they also work before Awake.
 */
#include "game/battle/CameraIndependent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(CameraIndependent, index);

void CameraIndependent::EnsureCamera() {
    // Later calls stop here, so settings changed since the first setup are kept.
    if (_camera) return;
    ::Camera* cam = GetComponent<::Camera>();
    if (!cam) cam = node->AddComponent<::Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->orthographic = true;
    cam->farClipPlane = FarClip;
    _camera = cam;
}

void CameraIndependent::Awake() {
    BaseMonBehaviour::Awake();
    EnsureCamera();
}

::RenderTexture* CameraIndependent::RenderTexture() const {
    ::Camera* cam = _camera.get();
    return cam ? cam->targetTexture.get() : nullptr;
}

void CameraIndependent::SetOrthographicSize(float orthographicSize) {
    EnsureCamera();
    _camera->orthographicSize = orthographicSize;
}

void CameraIndependent::Init(::RenderTexture* texture) {
    EnsureCamera();
    _camera->targetTexture = texture;
}

void CameraIndependent::SetOwnedTexture(std::unique_ptr<::RenderTexture> texture) {
    EnsureCamera();
    // Retarget first: the move below frees any earlier owned texture, which the camera may still
    // be using.
    _camera->targetTexture = texture.get();
    ownTexture = std::move(texture);
}

void CameraIndependent::ClearRenderTexture() {
    // Detached before the release, so the camera never targets a freed texture.
    if (::Camera* cam = _camera.get()) cam->targetTexture = nullptr;
    ownTexture.reset();
}
