/*
 * Awake resolves both cameras and copies the settings that are copied once; LateUpdate tests both
 * references again and copies the rest.
 */
#include "game/battle/FollowCamera.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(FollowCamera, mainCamera);

void FollowCamera::Awake() {
    BaseMonBehaviour::Awake();
    if (!mainCamera) mainCamera = Camera::main();
    selfCamera = GetComponent<Camera>();
    Camera* followed = mainCamera.get();
    Camera* self = selfCamera.get();
    // Either camera may be missing. The component then does nothing, and LateUpdate makes the same
    // test each frame.
    if (!followed || !self) return;
    self->orthographic = followed->orthographic;
    self->farClipPlane = followed->farClipPlane;
}

// After every Update, so a camera moved this frame is followed this frame.
void FollowCamera::LateUpdate() {
    Camera* followed = mainCamera.get();
    Camera* self = selfCamera.get();
    if (!followed || !self) return;
    self->orthographicSize = followed->orthographicSize;
    self->fieldOfView = followed->fieldOfView;
    self->transform->SetPositionAndRotation(followed->transform->position(), followed->transform->rotation());
}
