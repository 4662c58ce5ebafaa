#pragma once
// One graphic under a screen point, as the EventSystem's hit test finds it.
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

class Canvas;

struct RaycastResult {
    Ref<Node> node; // the graphic's node
    Ref<Graphic> graphic;
    Canvas* canvas = nullptr; // the canvas that drew it (valid during the frame)
    Vector2 screenPosition;
    Vector3 worldPosition; // the point hit on the graphic's plane
    Vector2 localPosition; // the same point in the graphic's local space
    bool isValid() const { return node.get() != nullptr; }
};
