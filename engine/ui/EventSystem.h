#pragma once
// Turns pointer input into UI events. The current EventSystem (the first
// enabled one) processes input once a frame in the engine's input phase,
// right after Input is updated: touches when there are any, otherwise the
// left mouse button. For each pointer it hit tests the canvases (topmost
// first: overlays above camera and world canvases, higher sortingOrder
// above lower, later siblings above earlier) and sends, through the
// IPointer*Handler interfaces:
//   enter / exit      as the pointer moves onto and off nodes
//   down              when it goes down (to the handler nearest the hit)
//   up                when it is released, to the node that took the down
//   click             when it is released over the node that took the down
//   begin drag / drag / end drag   once it moved pixelDragThreshold pixels
// A press and a release in one frame make a click; a cancelled touch is
// released without a click.
//
// IsPointerOverGameObject answers from the pointer's own hit test of this
// frame when the pointer is still where that test was made and what it hit
// is still in the scene (a finger held down over the board asks every frame:
// it costs no second walk of the canvases). Otherwise (before the event
// system ran in a frame, a pointer it does not follow, one that moved since)
// it hit tests afresh, so it always answers for where the pointer is now.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <map>
#include <vector>

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    static EventSystem* current();

    // Whether the mouse pointer is over a hittable graphic.
    bool IsPointerOverGameObject() const;
    // Whether this pointer (a finger id, or -1 for the mouse) is over one; a
    // finger that is not on the screen is over nothing.
    bool IsPointerOverGameObject(int pointerId) const;
    // Every hittable graphic under the point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // The topmost one (invalid when there is none).
    RaycastResult RaycastTop(Vector2 screenPoint) const;

    // Processes this frame's pointer input (the engine calls it on current()).
    void Process();
    // The pointer's data, or nullptr when it is not known.
    const PointerEventData* GetPointer(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPointer(PointerEventData& data, bool pressed, bool released, bool canceled, bool held);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool canceled);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, Node* newEnter);
    void ReleasePointer(PointerEventData& data, bool canceled);

    std::map<int, PointerEventData> pointers_;
    Vector2 lastMouse_;
    bool mouseSeen_ = false;
};
