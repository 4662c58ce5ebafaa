#pragma once
// A view of the scene. Cameras render in order of `depth` (lowest first) into
// their targetTexture, or the screen when they have none, within `rect` (a
// viewport in 0..1 of the target). Each one clears as its clearFlags say,
// draws the renderers whose layer bit is set in cullingMask, then its camera
// and world-space canvases (Renderer::SetUIHook).
//
// The camera looks along its node's forward (+z) direction, y up; the GPU's
// view space flips z so it looks down -z. Screen points are pixels of the
// target, origin bottom-left; their z is the distance in world units along
// the camera's forward direction. All maths here is pure: it needs no GPU.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;     // vertical, degrees (perspective)
    float orthographicSize = 5.0f; // half the view height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1; // one bit per layer
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 0.0f);
    Rect rect = Rect(0, 0, 1, 1);
    Ref<RenderTexture> targetTexture;

    // Draws the renderers whose material's tag `replacementTag` matches the
    // shader's (see Shader) with that shader instead of their own.
    void SetReplacementShader(Shader* shader, std::string_view replacementTag);
    void ResetReplacementShader();
    Shader* replacementShader() const { return replacementShader_.get(); }
    const std::string& replacementTag() const { return replacementTag_; }

    // The target's size: targetTexture's, or the screen's.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const; // rect in target pixels
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const; // pixel width / height

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // A ray from the near plane through the point (z is ignored).
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Every enabled camera, lowest depth first (enable order among equals).
    static std::vector<Camera*> allCameras();
    // The same into `out` (reused by the renderer every frame).
    static void GetAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount();

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Camera*>& live();
    Ref<Shader> replacementShader_;
    std::string replacementTag_;
};
