#pragma once
// A box in its node's local space: `center` and `size`.
#include "engine/render/Collider.h"

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Bounds bounds() const override;
};
