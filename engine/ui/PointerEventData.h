#pragma once
// What the EventSystem knows about one pointer (the mouse, id -1, or a
// finger, its finger id) and hands to the pointer handlers.
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "engine/ui/RaycastResult.h"

class Camera;

class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;                    // now (pixels, origin bottom-left)
    Vector2 delta;                       // moved since the previous frame
    Vector2 pressPosition;               // where it went down
    RaycastResult pointerCurrentRaycast; // topmost graphic under it now
    // Where pointerCurrentRaycast was taken (the event system raycasts again
    // only when the pointer moved, pressed or let go).
    Vector2 raycastPosition;
    bool raycastTaken = false;
    int processedFrame = -1; // Time::frameCount when the event system last processed it
    RaycastResult pointerPressRaycast;   // topmost graphic under it when it went down
    Ref<Node> pointerEnter;              // the node it is over (enter/exit)
    Ref<Node> pointerPress;              // the node that took the press (down or click handler)
    Ref<Node> rawPointerPress;           // the node under it when it went down
    Ref<Node> pointerDrag;               // the node that takes drags
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    // The camera of the canvas hit when pressed / now (nullptr for overlays).
    Camera* pressEventCamera() const;
    Camera* enterEventCamera() const;
};
