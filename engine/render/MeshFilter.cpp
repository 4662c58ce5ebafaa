#include "engine/render/MeshFilter.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_ENUM(PrimitiveType, None, Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad);
REGISTER_COMPONENT(MeshFilter, primitive, mesh);

Mesh* MeshFilter::sharedMesh() const {
    if (Mesh* m = mesh.get()) return m;
    return Mesh::Primitive(primitive);
}

Mesh* MeshFilter::SetOwnedMesh(std::unique_ptr<Mesh> m) {
    // The previous owned mesh goes only after the new one is in place, so a
    // mesh made from it can still be read while building.
    std::unique_ptr<Mesh> old = std::move(owned_);
    owned_ = std::move(m);
    mesh = owned_.get();
    return owned_.get();
}
