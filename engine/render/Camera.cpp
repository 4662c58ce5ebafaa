/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Matrices, aspect and conversions are worked out from the transform, the public fields and the
 * target size on each call, so a changed field takes effect at once. The screen conversions are
 * the viewport ones with pixelRect applied on top. OnEnable lists a camera; OnDisable and the
 * destructor both take it off, and removing it twice does no harm.
 */
#include "engine/render/Camera.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"

#include <algorithm>

REGISTER_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
REGISTER_COMPONENT(Camera, orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane, depth,
                   cullingMask, clearFlags, backgroundColor, rect, targetTexture);

namespace {
// A camera without a transform sits at the origin, unrotated.
Vector3 CameraPosition(const Camera& c) {
    return c.transform ? c.transform->position() : Vector3::zero();
}
Quaternion CameraRotation(const Camera& c) {
    return c.transform ? c.transform->rotation() : Quaternion::identity();
}
} // namespace

// A function-local static is built on first use, so the list exists whatever order other statics
// are initialised in.
std::vector<Camera*>& Camera::live() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Camera::OnEnable() {
    live().push_back(this);
}

// A component destroyed without being disabled first must not stay listed.
Camera::~Camera() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Camera::OnDisable() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// Goes by enable order, not by depth, when several cameras carry the tag.
Camera* Camera::main() {
    for (Camera* c : live())
        if (c->node && c->node->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

// Replaces whatever out held; a vector reused between calls can keep its storage.
void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.assign(live().begin(), live().end());
    // Insertion sort: stable, no allocation, and there are only a few cameras.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
}

int Camera::allCamerasCount() {
    return static_cast<int>(live().size());
}

// The tag is copied into a string, since the view's characters may not outlive the call.
void Camera::SetReplacementShader(Shader* shader, std::string_view replacementTag) {
    replacementShader_ = shader;
    replacementTag_ = std::string(replacementTag);
}

void Camera::ResetReplacementShader() {
    replacementShader_.Reset();
    replacementTag_.clear();
}

// At least 1, so that sizes derived from an empty target don't become zero.
int Camera::targetWidth() const {
    if (RenderTexture* t = targetTexture.get()) return std::max(1, t->width());
    return std::max(1, Screen::width());
}

int Camera::targetHeight() const {
    if (RenderTexture* t = targetTexture.get()) return std::max(1, t->height());
    return std::max(1, Screen::height());
}

Rect Camera::pixelRect() const {
    // The viewport is clipped to the target, as the GPU clips it.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // The edges are clamped, not the width: x -0.25 with width 0.5 keeps 0 to 0.25, which is 200
    // pixels of an 800 pixel target.
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width + 0.5f);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height + 0.5f);
}

// An empty viewport reports 1, which keeps the projection free of a division by zero.
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

// The scale of -1 on z turns the node's +z forward into the -z that the GPU's view space looks
// along.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(CameraPosition(*this), CameraRotation(*this), Vector3(1, 1, -1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // A near plane of 0 becomes 1e-5, and with near at 0.3 a far plane of 0.1 becomes 0.3001.
    float n = std::max(nearClipPlane, 1e-5f);
    float f = std::max(farClipPlane, n + 1e-4f);
    float a = aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                orthographicSize, n, f);
    // The clamp stays clear of 0 and 180 degrees, where the projection degenerates.
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f), a, n, f);
}

// Viewport maths in the camera's own frame (x right, y up, z forward), so
// screen points round-trip exactly without a 4x4 inverse.
Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    // The inverse rotation brings the offset from the camera into its own frame, so local.z is the
    // distance along forward.
    Vector3 local = Quaternion::Inverse(CameraRotation(*this)) * (position - CameraPosition(*this));
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = orthographicSize * aspect();
    } else {
        float t = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // A point level with the eye would divide by zero. Behind the camera z is negative, so x
        // and y come out mirrored; callers can tell by the negative z returned.
        float z = local.z != 0.0f ? local.z : 1e-7f;
        halfH = t * z;
        halfW = t * aspect() * z;
    }
    // With a 90 degree field of view, aspect 1 and local (1, 0, 2), halfW is 2 and the result is
    // (0.75, 0.5, 2).
    return {(local.x / halfW + 1.0f) * 0.5f, (local.y / halfH + 1.0f) * 0.5f, local.z};
}

// Undoes WorldToViewportPoint: (0.75, 0.5, 2) in that example gives local (1, 0, 2) again. In
// perspective a z of 0 yields the eye itself, whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        float t = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        local = {nx * t * aspect() * v.z, ny * t * v.z, v.z};
    }
    return CameraPosition(*this) + CameraRotation(*this) * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    Rect r = pixelRect();
    // An empty viewport divides by 1 instead of 0.
    float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
    return {(p.x - r.x) / w, (p.y - r.y) / h, p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    // Orthographic rays are parallel: the origin moves with the point while the direction stays
    // the same.
    if (orthographic)
        return Ray(ViewportToWorldPoint({v.x, v.y, nearClipPlane}),
                   CameraRotation(*this) * Vector3::forward());
    // Through the point at distance 1, from where that line meets the near plane.
    Vector3 eye = CameraPosition(*this);
    Vector3 along = ViewportToWorldPoint({v.x, v.y, 1.0f}) - eye;
    // The forward part of along is 1 even where the vector is longer, so scaling it by
    // nearClipPlane lands on the near plane.
    return Ray(eye + along * nearClipPlane, along);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}
