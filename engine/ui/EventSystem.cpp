/*
 * Turns the touches or the mouse into pointer events on UI nodes. Process keeps one
 * PointerEventData per finger, and one under id -1 for the mouse, in pointers_. For each pointer
 * it raycasts the canvases when needed, then sends press and release events, then exit and enter,
 * then drag. The data lives across frames because clicks, drags and hover compare the present with
 * what was recorded at the press or in the last frame. Releasing a pointer early, on disable or
 * lost input, goes through the same steps as a cancelled touch.
 */
#include "engine/ui/EventSystem.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <algorithm>

REGISTER_COMPONENT(EventSystem, pixelDragThreshold);

namespace {
// Enabled systems in the order they were enabled. Being local to the function, the list is built
// on first use.
std::vector<EventSystem*>& Live() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Hit tests canvases from the top down; stops at the first hit when asked.
void Raycast(Vector2 point, bool firstOnly, std::vector<RaycastResult>& results) {
    static std::vector<Canvas*> order; // reused
    Canvas::GetDrawOrder(order);
    // Draw order has the topmost canvas last, so the walk goes backwards. Testing i before
    // decrementing it ends the loop at 0 without the unsigned index wrapping. Canvases without a
    // raycaster are passed over.
    for (size_t i = order.size(); i-- > 0;) {
        GraphicRaycaster* raycaster = GraphicRaycaster::For(order[i]);
        if (!raycaster) continue;
        int added = GraphicRaycaster::RaycastCanvas(order[i], point, raycaster->ignoreReversedGraphics,
                                                    firstOnly, results);
        if (firstOnly && added > 0) return;
    }
}

// A null n gives false, so a pointer that was over nothing shares no ancestor with anything.
bool IsAncestorOrSelf(const Node* ancestor, const Node* n) {
    for (; n; n = n->parentNode())
        if (n == ancestor) return true;
    return false;
}
} // namespace

// Uses the canvas that was hit at the press, so the camera stays the same while a drag moves over
// other canvases.
Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.canvas ? pointerPressRaycast.canvas->eventCamera() : nullptr;
}
Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.canvas ? pointerCurrentRaycast.canvas->eventCamera() : nullptr;
}

// The system enabled first stays current until it is disabled; then the next one takes over.
EventSystem* EventSystem::current() {
    return Live().empty() ? nullptr : Live().front();
}

void EventSystem::OnEnable() {
    Live().push_back(this);
}

// Leaves the list before releasing the pointers, so handlers called from here no longer get this
// system from current(). The release is a cancel: up, end-drag and exit events go out, but no
// click.
void EventSystem::OnDisable() {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    for (auto& [id, data] : pointers_)
        ReleasePointer(data, true);
    pointers_.clear();
    // Makes the first mouse delta after enabling again zero instead of the whole distance moved
    // meanwhile.
    mouseSeen_ = false;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    Raycast(screenPoint, false, results);
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPoint) const {
    static std::vector<RaycastResult> hits; // reused
    hits.clear();
    Raycast(screenPoint, true, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(-1);
}

// Negative ids mean the mouse; a finger that is not touching is over nothing. The pointer's last
// raycast is reused when it is from this frame and position, otherwise a new one is made.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 position;
    if (pointerId < 0) {
        Vector3 m = Input::mousePosition();
        position = Vector2(m.x, m.y);
    } else if (const Touch* t = Input::FindTouch(pointerId)) {
        position = t->position;
    } else {
        return false;
    }
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end()) {
        const PointerEventData& d = it->second;
        const RaycastResult& r = d.pointerCurrentRaycast;
        const Node* hit = r.node.get();
        const bool nothingHit = !hit && !r.canvas; // not a hit whose node has gone since
        // A hit node that was destroyed or deactivated since the raycast no longer answers the
        // question, because something else may now lie under the pointer.
        if (d.raycastTaken && d.processedFrame == Time::frameCount && d.raycastPosition == position &&
            (nothingHit || (hit && hit->activeInHierarchy())))
            return hit != nullptr;
    }
    return RaycastTop(position).isValid();
}

// The result points into pointers_: a finger's entry is erased once its release has been
// processed, so don't keep it across frames.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Refreshes the input, drops lost fingers, then handles either the touches or the mouse. While
// there is any touch the mouse is not processed, so one finger does not also act as a mouse
// pointer.
void EventSystem::Process() {
    Input::Update();
    const auto& touches = Input::touches();
    // Fingers that vanished without ending (input was reset) let go quietly.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first >= 0 && !Input::FindTouch(it->first)) {
            ReleasePointer(it->second, true);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    if (!touches.empty()) {
        for (size_t i = 0; i < Input::touches().size(); ++i) {
            // Taken by value and by index, with the size read again each round, since the handlers
            // called below run arbitrary code that may touch the input.
            Touch t = Input::touches()[i];
            PointerEventData& d = pointers_[t.fingerId];
            d.pointerId = t.fingerId;
            d.button = PointerEventData::InputButton::Left;
            bool pressed = t.phase == TouchPhase::Began;
            bool canceled = t.phase == TouchPhase::Canceled;
            // A cancelled touch is also a release, so it gets its up and end-drag events; the
            // separate flag only withholds the click.
            bool released = canceled || t.phase == TouchPhase::Ended;
            d.delta = pressed ? Vector2::zero() : t.deltaPosition;
            d.position = t.position;
            ProcessPointer(d, pressed, released, canceled, !released);
            if (released) pointers_.erase(t.fingerId);
        }
        return;
    }
    Vector3 m = Input::mousePosition();
    Vector2 pos(m.x, m.y);
    PointerEventData& d = pointers_[-1];
    d.pointerId = -1;
    d.button = PointerEventData::InputButton::Left;
    // Without an earlier position there is nothing to subtract from, so the first delta is zero.
    d.delta = mouseSeen_ ? pos - lastMouse_ : Vector2::zero();
    d.position = pos;
    lastMouse_ = pos;
    mouseSeen_ = true;
    ProcessPointer(d, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false,
                   Input::GetMouseButton(0));
}

// Runs one pointer through a frame. The raycast comes first because the steps after it read
// pointerCurrentRaycast. A released mouse still hovers, so it goes on to the normal enter and exit
// handling, unlike a finger.
void EventSystem::ProcessPointer(PointerEventData& d, bool pressed, bool released, bool canceled, bool held) {
    d.used = false;
    d.processedFrame = Time::frameCount;
    // A pointer that stands still over the UI is over what it was over: no
    // raycast (an idle mouse would otherwise walk every canvas every frame).
    if (pressed || released || canceled || !d.raycastTaken || d.position != d.raycastPosition) {
        d.pointerCurrentRaycast = RaycastTop(d.position);
        d.raycastPosition = d.position;
        d.raycastTaken = true;
    }
    ProcessPress(d, pressed, released, canceled);
    if (released && d.pointerId >= 0) {
        HandleEnterExit(d, nullptr); // a lifted finger is over nothing
        return;
    }
    HandleEnterExit(d, d.pointerCurrentRaycast.node.get());
    if (held) ProcessDrag(d);
}

// Press and release are separate ifs, press first, so a tap that begins and ends within one frame
// still gives down, up and click.
void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released, bool canceled) {
    if (pressed) {
        Node* over = d.pointerCurrentRaycast.node.get();
        d.eligibleForClick = true;
        d.delta = Vector2::zero();
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // Sends the enter events before the down event; the later call in ProcessPointer then
        // finds the same node and does nothing.
        HandleEnterExit(d, over);
        Node* pressedNode = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, d, &IPointerDownHandler::OnPointerDown);
        // When nothing takes the down event, the node that would take a click becomes the pressed
        // one, so nodes that handle only clicks still work.
        if (!pressedNode) pressedNode = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        d.pointerPress = pressedNode;
        d.rawPointerPress = over;
        d.clickCount = 1;
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(d.pointerCurrentRaycast.node.get());
    }
    if (released) {
        Node* over = d.pointerCurrentRaycast.node.get();
        if (Node* p = d.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, d, &IPointerUpHandler::OnPointerUp);
        Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // A click needs press and release to resolve to the same node. Pressing a button and
        // letting go over another gives the first its up event, but neither a click. Up comes
        // before click, and click before end-drag.
        if (!canceled && d.eligibleForClick && d.pointerPress.get() && d.pointerPress.get() == clickHandler)
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, d,
                                                         &IPointerClickHandler::OnPointerClick);
        // A press that never passed the drag threshold had no begin event, so it gets no end
        // event.
        if (Node* drag = d.pointerDrag.get(); drag && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
        d.pointerDrag = nullptr;
        d.dragging = false;
    }
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    Node* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 <
        // 100 and waits; (6, 8) gives 100 and starts the drag.
        if (d.useDragThreshold && (d.pressPosition - d.position).sqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    // The drag node is read again because OnBeginDrag may have destroyed it. A pointer that is
    // held still sends no drag events.
    if (!d.IsPointerMoving() || !d.pointerDrag.get()) return;
    // A drag taken by another node than the press cancels the press.
    if (Node* p = d.pointerPress.get(); p && p != d.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(p, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
}

// Keeps hover true for a node while the pointer is over any of its descendants. Moving from child
// A to child B of one panel exits A and enters B; the panel hears nothing. With no shared
// ancestor, both chains are walked to their roots.
void EventSystem::HandleEnterExit(PointerEventData& d, Node* newEnter) {
    Node* old = d.pointerEnter.get();
    if (old == newEnter) return;
    // The nearest node both chains share keeps the pointer.
    Node* common = nullptr;
    for (Node* n = newEnter; n && !common; n = n->parentNode())
        if (IsAncestorOrSelf(n, old)) common = n;
    for (Node* n = old; n && n != common; n = n->parentNode())
        ExecuteEvents::Execute<IPointerExitHandler>(n, d, &IPointerExitHandler::OnPointerExit);
    // Set between the two loops, so exit handlers still see the old node in pointerEnter and enter
    // handlers see the new one.
    d.pointerEnter = newEnter;
    for (Node* n = newEnter; n && n != common; n = n->parentNode())
        ExecuteEvents::Execute<IPointerEnterHandler>(n, d, &IPointerEnterHandler::OnPointerEnter);
}

// Acts as a release without a new raycast, then exits every node still hovered. The caller removes
// the entry from pointers_ afterwards.
void EventSystem::ReleasePointer(PointerEventData& d, bool canceled) {
    ProcessPress(d, false, true, canceled);
    HandleEnterExit(d, nullptr);
}
