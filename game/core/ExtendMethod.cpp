/*
 * Helpers that put null checks and shared defaults around common scene and image operations. The
 * GetLookTarget overloads form a chain: each fills in one missing argument, and the last one,
 * which has them all, reads the world position and calls ComTool. SetImage and ClearImage work as
 * a pair in which the image's alpha shows or hides it along with its sprite.
 */
#include "game/core/ExtendMethod.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/config/ConfigManager.h"
#include "game/config/SpriteConfig.h"
#include "game/core/ComTool.h"

Transform* ExtendMethod::GetWndTransform(Transform* transform, std::string_view path) {
    Transform* child = transform ? transform->Find(path) : nullptr;
    // A null `transform` ends here too and is logged with an empty name, so callers have a single
    // nullptr case to handle.
    if (!child)
        Debug::LogError("GetWndTransform node find path:" + std::string(path) +
                        " transformName:" + (transform ? transform->node->name : std::string()));
    return child;
}

Quaternion ExtendMethod::GetLookTarget(const Transform* selfTransform, Vector3 targetPos) {
    return GetLookTarget(selfTransform, targetPos, Vector3::forward());
}

Quaternion ExtendMethod::GetLookTarget(const Transform* selfTransform, const Node* lookTarget) {
    // A missing target gives identity, the same result as a missing `selfTransform` further down
    // the chain.
    if (!lookTarget) return Quaternion::identity();
    return GetLookTarget(selfTransform, lookTarget->transform->position());
}

Quaternion ExtendMethod::GetLookTarget(const Transform* selfTransform, Vector3 targetPos,
                                       Vector3 selfDirection) {
    return GetLookTarget(selfTransform, targetPos, selfDirection, Vector3::up());
}

Quaternion ExtendMethod::GetLookTarget(const Transform* selfTransform, Vector3 targetPos,
                                       Vector3 selfDirection, Vector3 upwards) {
    if (!selfTransform) return Quaternion::identity();
    return ComTool::GetLookTarget(selfTransform->position(), targetPos, selfDirection, upwards);
}

void ExtendMethod::SetImage(Image* image, const std::string& imageName, bool isNativeSize) {
    if (!image) return;
    // Undoes the alpha 0 that ClearImage leaves; otherwise the new sprite would stay invisible.
    image->color.a = 1.0f;
    SpriteConfig* sprites = ConfigManager::GetConfig<SpriteConfig>();
    const SpriteInfo* info = sprites ? sprites->GetConfigInfoByKey(imageName) : nullptr;
    if (!info) return;
    image->sprite = info->ImageSprite;
    // Has to follow the sprite assignment, because the size is taken from the sprite now set.
    if (isNativeSize) image->SetNativeSize();
}

void ExtendMethod::ClearImage(Image* image) {
    if (!image) return;
    image->sprite = nullptr;
    image->color.a = 0.0f;
}

void ExtendMethod::SetLocalPositionX(Transform* transform, float x) {
    if (transform) transform->localPosition.x = x;
}
void ExtendMethod::SetLocalPositionY(Transform* transform, float y) {
    if (transform) transform->localPosition.y = y;
}
void ExtendMethod::SetLocalPositionZ(Transform* transform, float z) {
    if (transform) transform->localPosition.z = z;
}
void ExtendMethod::SetPositionX(Transform* transform, float x) {
    if (!transform) return;
    // The world position is reached through a getter and a setter, so the whole vector is read,
    // changed and written back: x = 5 on (1, 2, 3) writes (5, 2, 3).
    Vector3 p = transform->position();
    p.x = x;
    transform->SetPosition(p);
}
void ExtendMethod::SetPositionY(Transform* transform, float y) {
    if (!transform) return;
    Vector3 p = transform->position();
    p.y = y;
    transform->SetPosition(p);
}
void ExtendMethod::SetPositionZ(Transform* transform, float z) {
    if (!transform) return;
    Vector3 p = transform->position();
    p.z = z;
    transform->SetPosition(p);
}
