#pragma once
// Orbits its node around the world origin about the vertical axis, 75
// degrees a second of game time.
#include "game/core/BaseMonBehaviour.h"

class CameraMovement : public BaseMonBehaviour {
public:
    static constexpr float DegreesPerSecond = 75.0f;
    void Update() override;
};
