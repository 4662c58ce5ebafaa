/*
 * Computes how far back a camera must stand to see a given width, then places it there.
 */
#include "game/battle/CameraSystem.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

float CameraSystem::FramingDistance(float watchWidth, float aspect, float fieldOfView) {
    if (aspect <= 0.0f) return 0.0f;
    // Width over aspect is the visible height: 16 wide at aspect 2 and 90 degrees gives 8 / (2 *
    // 1) = 4.
    return watchWidth / aspect / (2.0f * Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad));
}

void CameraSystem::Frame(Camera* camera, float watchWidth, Vector3 centerPos) {
    if (!camera) return;
    float d = FramingDistance(watchWidth, camera->aspect(), camera->fieldOfView);
    camera->transform->SetPosition(centerPos - camera->transform->forward() * d);
}

void CameraSystem::Init(float WatchWidth, Vector3 CenterPos) {
    Frame(Camera::main(), WatchWidth, CenterPos);
}
