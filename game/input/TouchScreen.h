#pragma once
// Turns the engine's pointer input into the game's touch events: a gesture's
// start, moves and end (and, when off the UI, their WithOutUI twins), pinch
// and wheel zoom, and the idle clock that asks for an interstitial advert
// after two minutes in battle without a touch.
#include "engine/math/Vector.h"
#include "game/core/SingletonMonoBehavior.h"

class TouchScreen : public SingletonMonoBehavior<TouchScreen> {
public:
    static constexpr float NOTOUCHSEC = 120.0f;

    float noTouchTime = 0.0f;
    bool isStartTime = false;
    Vector2 oldPos1, oldPos2;
    bool isWithOutUI = false;

    // Switches the idle clock on (the root does so every battle frame).
    void SetIsStartTime(bool value) { isStartTime = value; }

    void Update() override;

private:
    void TouchPath();
    void MousePath();
    void StartGesture(Vector3 p);
    void MoveGesture(Vector3 p);
    void EndGesture(Vector3 p);
    bool IsOverUI() const;
};
