/*
 * Intersects rays with a box by the slab method and gives the box's world bounds. Raycast hands
 * CastBox to the base class, which moves the ray into local space, calls it, then carries the
 * distance and normal back to world space. The box is therefore axis-aligned in the test, whatever
 * the node's rotation.
 */
#include "engine/render/BoxCollider.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Transform.h"

#include <cmath>

REGISTER_COMPONENT(BoxCollider, isTrigger, center, size);

namespace {
bool CastBox(const Collider& self, Vector3 o, Vector3 d, float& t, Vector3& normal) {
    const auto& box = static_cast<const BoxCollider&>(self);
    // The absolute value keeps lo at or below hi for a negative size.
    Vector3 half(std::fabs(box.size.x) * 0.5f, std::fabs(box.size.y) * 0.5f, std::fabs(box.size.z) * 0.5f);
    Vector3 mn = box.center - half, mx = box.center + half;
    const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
    float tEnter = -INFINITY, tExit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Dividing by a direction this close to zero is avoided: the ray misses unless its origin
        // lies between the two faces.
        if (std::fabs(dd[i]) < 1e-12f) {
            if (oo[i] < lo[i] || oo[i] > hi[i]) return false;
            continue;
        }
        // With lo -1, hi 1, origin -3 and direction 1, t1 is 2 and t2 is 4: entry at 2 through the
        // low face.
        float t1 = (lo[i] - oo[i]) / dd[i], t2 = (hi[i] - oo[i]) / dd[i];
        float sign = -1.0f; // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // A ray that starts inside the box does not hit it.
    if (tEnter < 0.0f || enterAxis < 0) return false;
    t = tEnter;
    normal = Vector3::zero();
    (enterAxis == 0 ? normal.x : enterAxis == 1 ? normal.y : normal.z) = enterSign;
    return true;
}
} // namespace

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return RaycastLocal(ray, hit, maxDistance, &CastBox);
}

Bounds BoxCollider::bounds() const {
    if (!transform) return Bounds(center, size);
    return Bounds(center, size).Transformed(transform->localToWorldMatrix());
}
