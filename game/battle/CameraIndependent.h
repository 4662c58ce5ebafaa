#pragma once
// A snapshot camera: an orthographic camera far from the battlefield that
// renders one model into a texture a window shows. Taken from ShootManager.
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/core/BaseMonBehaviour.h"

#include <memory>

class CameraIndependent : public BaseMonBehaviour {
public:
    static constexpr float FarClip = 50.0f;

    Ref<::Camera> _camera;
    int index = 0; // creation number given by ShootManager, from 0

    ::Camera* Camera() const { return _camera.get(); }
    ::RenderTexture* RenderTexture() const;

    // Gets or adds the camera: solid clear, orthographic, far plane 50.
    void Awake() override;
    void SetOrthographicSize(float orthographicSize);
    // Renders into `texture` (not owned).
    void Init(::RenderTexture* texture);
    // Renders into a texture of its own, replacing any earlier one.
    void SetOwnedTexture(std::unique_ptr<::RenderTexture> texture);
    // Renders into nothing; a texture of its own is released.
    void ClearRenderTexture();

private:
    void EnsureCamera();
    std::unique_ptr<::RenderTexture> ownTexture;
};
