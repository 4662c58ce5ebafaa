#pragma once
// A collider shaped like a mesh (its own sharedMesh, else the node's
// MeshFilter mesh). Convex: the convex hull of the mesh's vertices, solid.
// Not convex: the mesh's triangles, hit from their front side only.
// The shape is rebuilt when the mesh changes (its version).
#include "engine/render/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Plane.h"

#include <cstdint>
#include <vector>

class MeshCollider : public Collider {
public:
    Ref<Mesh> sharedMesh;
    bool convex = false;

    Mesh* mesh() const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Bounds bounds() const override;
    // The hull's face planes in local space (empty for a flat or empty mesh).
    const std::vector<Plane>& hullPlanes() const;

private:
    struct HullCache {
        const Mesh* mesh = nullptr;
        uint32_t version = 0;
        std::vector<Plane> planes;
    };
    mutable HullCache hull_;
};
