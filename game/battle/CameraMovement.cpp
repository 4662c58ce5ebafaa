/*
 * Turns the node's position and rotation by the same step each frame, so the origin stays at the
 * same place in its view; a 0.02 s frame gives 1.5 degrees.
 */
#include "game/battle/CameraMovement.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(CameraMovement);

void CameraMovement::Update() {
    Quaternion turn = Quaternion::AngleAxis(DegreesPerSecond * Time::deltaTime, Vector3::up());
    transform->SetPositionAndRotation(turn * transform->position(), turn * transform->rotation());
}
