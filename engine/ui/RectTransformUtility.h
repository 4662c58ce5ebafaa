#pragma once
// Screen points and UI rectangles. `camera` is the camera that shows the
// rectangle's canvas (Canvas::eventCamera): nullptr for overlay canvases,
// where screen pixels are world units. Screen points are pixels, origin
// bottom-left. All pure maths.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Ray.h"

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point of the rectangle's plane under the screen point, in the
    // rectangle's local space (origin at its pivot). False when the view ray
    // misses the plane (parallel, or the plane is behind).
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                   Vector2& localPoint);
    // The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                   Vector3& worldPoint);
    // Whether the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint,
                                             Camera* camera = nullptr);
    // Where a world point shows on the screen (camera nullptr: its x, y).
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 worldPoint);
    // The view ray through a screen point (camera nullptr: straight along +z
    // from 100 units in front of the screen plane).
    static Ray ScreenPointToRay(Camera* camera, Vector2 screenPoint);

    // As ScreenPointToLocalPointInRectangle for a plane given by its
    // local-to-world matrix (the canvas walks use it).
    static bool ScreenPointToLocalPoint(const Matrix4x4& localToWorld, Vector2 screenPoint, Camera* camera,
                                        Vector2& localPoint);
};
