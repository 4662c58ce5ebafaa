/*
 * Turns touch or mouse input into gesture events and counts idle time towards an interstitial ad.
 * Update picks one input path by device; both feed StartGesture, MoveGesture and EndGesture, which
 * share isWithOutUI to remember whether the gesture began off the UI. The idle count comes after
 * the input, so a new press resets it before it is tested.
 */
#include "game/input/TouchScreen.h"
#include "engine/assets/TypeRegistrar.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventManager.h"
#include "game/economy/AdManager.h"

void TouchScreen::Update() {
    if (Input::isHandheld) TouchPath();
    else MousePath();
    if (isStartTime) {
        noTouchTime += Time::deltaTime;
        if (noTouchTime >= NOTOUCHSEC) {
            AdManager::ShowInterstitialAD();
            noTouchTime = Time::CarryOver(noTouchTime, NOTOUCHSEC);
        }
    }
}

void TouchScreen::TouchPath() {
    int count = Input::touchCount();
    if (count == 0) return;
    if (count == 2) {
        noTouchTime = 0.0f;
        Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
        if (t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved) {
            Vector2 p1 = t0.position, p2 = t1.position;
            float oldDistance = Vector2::Distance(oldPos1, oldPos2);
            float newDistance = Vector2::Distance(p1, p2);
            // A finger distance going from 200 to 260 emits EnlargeScreen, from 260 to 200
            // ShrinkScreen.
            EventManager::Instance()->EmitEvent(oldDistance < newDistance ? EventEnum::EnlargeScreen
                                                                          : EventEnum::ShrinkScreen);
            oldPos1 = p1;
            oldPos2 = p2;
        }
        return;
    }
    // One touch, or three and more: only the first counts, its phase read
    // afresh for each check.
    if (Input::GetTouch(0).phase == TouchPhase::Began) {
        noTouchTime = 0.0f;
        StartGesture(Input::GetTouch(0).position);
    }
    if (Input::GetTouch(0).phase == TouchPhase::Moved) MoveGesture(Input::GetTouch(0).position);
    if (Input::GetTouch(0).phase == TouchPhase::Ended) EndGesture(Input::GetTouch(0).position);
}

void TouchScreen::MousePath() {
    float wheel = Input::GetAxis("Mouse ScrollWheel");
    // The release is tested first, so its frame ends the gesture without a move; the wheel counts
    // only while the left button is idle.
    if (Input::GetMouseButtonUp(0)) {
        EndGesture(Input::mousePosition());
    } else if (Input::GetMouseButtonDown(0)) {
        noTouchTime = 0.0f;
        StartGesture(Input::mousePosition());
    } else if (Input::GetMouseButton(0)) {
        MoveGesture(Input::mousePosition());
    } else if (wheel != 0.0f) {
        EventManager::Instance()->EmitEvent(wheel > 0 ? EventEnum::EnlargeScreen : EventEnum::ShrinkScreen);
    }
}

void TouchScreen::StartGesture(Vector3 p) {
    EventManager::Instance()->EmitEvent(EventEnum::TouchStart, p);
    if (IsOverUI()) {
        // Remembered until the next start: a drag begun on a button and moved off it still emits
        // no WithOutUI events.
        isWithOutUI = false;
    } else {
        isWithOutUI = true;
        EventManager::Instance()->EmitEvent(EventEnum::TouchStartWithOutUI, p);
    }
}

void TouchScreen::MoveGesture(Vector3 p) {
    EventManager::Instance()->EmitEvent(EventEnum::TouchMove, p);
    if (!IsOverUI() && isWithOutUI) EventManager::Instance()->EmitEvent(EventEnum::TouchMoveWithOutUI, p);
}

void TouchScreen::EndGesture(Vector3 p) {
    EventManager::Instance()->EmitEvent(EventEnum::TouchEnd, p);
    // A gesture begun off the UI but released over it emits TouchEnd alone, so listeners cannot
    // count on a TouchEndWithOutUI for every TouchStartWithOutUI.
    if (!IsOverUI() && isWithOutUI) EventManager::Instance()->EmitEvent(EventEnum::TouchEndWithOutUI, p);
}

bool TouchScreen::IsOverUI() const {
    EventSystem* es = EventSystem::current();
    // Without an event system every point counts as off the UI.
    if (!es) return false;
    if (Input::isHandheld) {
        if (Input::touchCount() == 0) return false;
        // Asks about the first touch, the same one TouchPath takes its gestures from.
        return es->IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    }
    return es->IsPointerOverGameObject();
}

REGISTER_COMPONENT(TouchScreen);
