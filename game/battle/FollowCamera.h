#pragma once
// A second camera that copies the followed camera (the main camera unless
// the template names one) every frame: orthographic size, field of view,
// position and rotation; the projection kind and far plane once, when created.
#include "engine/render/Camera.h"
#include "game/core/BaseMonBehaviour.h"

class FollowCamera : public BaseMonBehaviour {
public:
    Ref<Camera> mainCamera;
    Ref<Camera> selfCamera;

    void Awake() override;
    void LateUpdate() override;
};
