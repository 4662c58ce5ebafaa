#pragma once
// One finger on the screen as the input phase reports it for this frame.
#include "engine/math/Vector.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // pixels, origin bottom-left
    Vector2 deltaPosition; // moved since the previous frame
    float deltaTime = 0;   // seconds since the previous change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};
