#pragma once
// Makes a canvas's graphics hittable by pointer events: a canvas without an
// enabled GraphicRaycaster on its node (for a nested canvas: on its own node
// or, when it has none, on its root canvas's node) takes no pointer events,
// so labels drawn over the world never swallow taps.
//
// A graphic is hit when the point falls in its rect, it is a raycastTarget,
// no CanvasGroup above it turns blocksRaycasts off, its node is active and,
// with ignoreReversedGraphics, it faces the camera.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

class Camera;
class Canvas;

class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;

    Camera* eventCamera() const;

    // The raycaster that serves a canvas's graphics, or nullptr.
    static GraphicRaycaster* For(const Canvas* canvas);
    // Appends the graphics of `canvas` under the point, topmost first (only
    // the topmost one when firstOnly). Returns how many were added.
    static int RaycastCanvas(Canvas* canvas, Vector2 screenPoint, bool ignoreReversed, bool firstOnly,
                             std::vector<RaycastResult>& results);
};
