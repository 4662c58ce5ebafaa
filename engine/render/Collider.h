#pragma once
// The base of shapes that rays can hit (Physics::Raycast). A collider takes
// part while it is enabled and its node active; triggers are skipped by
// ray casts, and so is a collider the ray starts inside.
// Shapes follow their node's transform, scale included.
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/render/RaycastHit.h"
#include "engine/scene/Component.h"

#include <vector>

class Collider : public Component {
public:
    bool isTrigger = false;

    // The nearest hit of the ray within maxDistance, in world space.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    // World-space box around the shape.
    virtual Bounds bounds() const = 0;

    static const std::vector<Collider*>& all() { return live(); }

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Casts in the node's local space: `hitLocal` gets a local point and
    // normal; the result is carried back to world space with the distance
    // measured along the world ray.
    bool RaycastLocal(const Ray& ray, RaycastHit& hit, float maxDistance,
                      bool (*castLocal)(const Collider& self, Vector3 origin, Vector3 dir, float& t,
                                        Vector3& normal)) const;

private:
    static std::vector<Collider*>& live();
};
