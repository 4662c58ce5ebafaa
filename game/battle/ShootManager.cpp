/*
 * Lends out snapshot cameras from a stack of idle ones and creates one when the stack has none
 * left. Every loan places the camera anew and gives it a fresh texture, which the camera owns
 * until Recycle removes it and switches the node off.
 */
#include "game/battle/ShootManager.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <algorithm>

REGISTER_COMPONENT(ShootManager, index);

std::unique_ptr<RenderTexture> ShootManager::CreateTexture(int width, int height) {
    auto texture = std::make_unique<RenderTexture>(width, height, 16, 4);
    texture->name = "CameraIndependent";
    return texture;
}

CameraIndependent* ShootManager::Create() {
    Node* n = Node::Create("CameraIndependent", transform);
    auto* cell = n->AddComponent<CameraIndependent>();
    // The camera keeps this number through every reuse, so two cameras on loan do not share an
    // offset.
    cell->index = index;
    ++index;
    return cell;
}

CameraIndependent* ShootManager::GetCameraIndependent() {
    CameraIndependent* cell = nullptr;
    // Idle cameras destroyed in the meantime read as null and are dropped here.
    while (!cameraIndependentPool.empty() && !cell) {
        cell = cameraIndependentPool.back().get();
        cameraIndependentPool.pop_back();
    }
    if (!cell) cell = Create();
    cell->node->SetActive(true);
    // Index 0 gives 600 units, index 1 gives 700. It is applied on every loan, as the main camera
    // may have moved; without a main camera it counts from the world origin.
    float o = static_cast<float>((cell->index + 1) * 100 + 500);
    Vector3 origin, up = Vector3::up(), right = Vector3::right();
    if (Camera* main = Camera::main()) {
        origin = main->transform->position();
        up = main->transform->up();
        right = main->transform->right();
    }
    cell->transform->SetPosition(origin + up * o + right * o);
    cell->SetOwnedTexture(CreateTexture(DefaultSize, DefaultSize));
    return cell;
}

CameraIndependent* ShootManager::GetCameraIndependent(int width, int height) {
    CameraIndependent* cell = GetCameraIndependent();
    SetRenderSize(width, height, cell);
    return cell;
}

void ShootManager::SetRenderSize(int width, int height, CameraIndependent* cameraIndependent) {
    if (!cameraIndependent) return;
    cameraIndependent->SetOwnedTexture(CreateTexture(width, height));
}

void ShootManager::Recycle(CameraIndependent* cell) {
    if (!cell) return;
    // A camera listed twice would later be lent to two users at once.
    for (const auto& idle : cameraIndependentPool) {
        if (idle.get() == cell) {
            ErrLog("Trying to release an object that has already been released to the pool.");
            return;
        }
    }
    // Done before the size check, so the texture goes whether the camera is kept or destroyed.
    cell->ClearRenderTexture();
    if (static_cast<int>(cameraIndependentPool.size()) >= MaxSize) {
        Object::Destroy(cell->node);
        return;
    }
    cell->node->SetActive(false);
    cameraIndependentPool.emplace_back(cell);
}
