#pragma once
// Ray casts against the enabled colliders of active nodes (triggers left
// out). layerMask has one bit per layer; the default skips the
// "Ignore Raycast" layer (2).
#include "engine/math/Mathf.h"
#include "engine/render/Ray.h"
#include "engine/render/RaycastHit.h"

#include <vector>

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // The nearest hit within maxDistance. A ray with no direction hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);
};
