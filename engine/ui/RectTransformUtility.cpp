/*
 * Converts between screen pixels, world points and positions on a rectangle's plane. The rectangle
 * queries first bring the layout up to date through ResolvedLocalToWorld, then share
 * ScreenPointToLocalPoint, which solves upright overlay planes directly and intersects a view ray
 * with the others. When there is no hit, the output point is left at zero and the result is false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/render/Plane.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

Ray RectTransformUtility::ScreenPointToRay(Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
}

bool RectTransformUtility::ScreenPointToLocalPoint(const Matrix4x4& localToWorld, Vector2 screenPoint,
                                                   Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero();
    const float* m = localToWorld.m;
    // Overlay rects facing the screen (the common case): a 2 x 2 inverse.
    if (!camera && m[2] == 0 && m[6] == 0 && m[8] == 0 && m[9] == 0 && m[10] != 0) {
        if (m[14] <= -100.0f) return false; // behind the view ray's start
        float det = m[0] * m[5] - m[4] * m[1];
        if (std::fabs(det) < 1e-20f) return false;
        // With scale 2 and translation (100, 50), screen point (120, 60) gives dx = 20, dy = 10
        // and det = 4, so the local point is (10, 5).
        float dx = screenPoint.x - m[12], dy = screenPoint.y - m[13];
        localPoint = Vector2((m[5] * dx - m[4] * dy) / det, (m[0] * dy - m[1] * dx) / det);
        return true;
    }
    Ray ray = ScreenPointToRay(camera, screenPoint);
    Vector3 origin = localToWorld.GetPosition();
    Vector3 normal = localToWorld.MultiplyVector(Vector3::back());
    if (normal.sqrMagnitude() < 1e-20f) return false; // scaled flat: no plane
    Plane plane(normal, origin);
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return false;
    Vector3 local = localToWorld.inverse().MultiplyPoint3x4(ray.GetPoint(enter));
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero();
    if (!rect) return false;
    return ScreenPointToLocalPoint(rect->ResolvedLocalToWorld(), screenPoint, camera, localPoint);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Camera* camera, Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    worldPoint = rect->ResolvedLocalToWorld().MultiplyPoint3x4(Vector3(local.x, local.y, 0));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint,
                                                        Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Both the point and rect() are measured from the pivot, so they compare directly, whatever
    // the rotation or scale.
    return rect->rect().Contains(local);
}
