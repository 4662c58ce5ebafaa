/*
 * Both queries walk the whole collider list, drop what Eligible rejects, and test the rest against
 * a copy of the ray with unit direction. The single-hit query narrows its range as it finds nearer
 * hits, while RaycastAll gathers everything and sorts afterwards.
 */
#include "engine/render/Physics.h"

#include "engine/render/Collider.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace {
// The layer range check comes before the shift, since shifting by 32 or more is undefined. With
// the default mask, a node on layer 2 tests bit 4, which is clear, so it is skipped.
bool Eligible(const Collider* c, int layerMask) {
    if (c->isTrigger || !c->node) return false;
    int layer = c->node->layer;
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(layerMask) & (1u << layer)) != 0;
}
} // namespace

bool Physics::Raycast(const Ray& inRay, RaycastHit& hit, float maxDistance, int layerMask) {
    const Ray ray(inRay.origin, inRay.direction); // distances are measured along a unit direction
    if (ray.direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0.0f)) return false;
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    for (Collider* c : Collider::all()) {
        if (!Eligible(c, layerMask)) continue;
        RaycastHit h;
        // best.distance starts at maxDistance, so !found lets a first hit exactly at the limit
        // count.
        if (c->Raycast(ray, h, best.distance) && (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    if (found) hit = best;
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& inRay, float maxDistance, int layerMask) {
    const Ray ray(inRay.origin, inRay.direction);
    std::vector<RaycastHit> hits;
    if (ray.direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0.0f)) return hits;
    for (Collider* c : Collider::all()) {
        if (!Eligible(c, layerMask)) continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}
