#pragma once
// Frames the battle: moves the main camera back from the centre point along
// its own forward direction until the visible width at that point is the
// watched width, keeping its rotation.
#include "engine/math/Vector.h"

class Camera;

class CameraSystem {
public:
    void Init(float WatchWidth, Vector3 CenterPos);
    // The distance at which a camera of aspect `aspect` and vertical field of
    // view `fieldOfView` (degrees) sees `watchWidth` across.
    static float FramingDistance(float watchWidth, float aspect, float fieldOfView);
    // Frames with the given camera (nullptr: nothing happens).
    static void Frame(Camera* camera, float watchWidth, Vector3 centerPos);
};
