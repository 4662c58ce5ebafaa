#pragma once
// Holds the mesh a MeshRenderer draws and a MeshCollider may use: either a
// shared primitive (`primitive`, as templates write it: "primitive": "Box")
// or a mesh (`mesh`). The mesh wins when both are set.
//
// A filter may own a mesh made at run time (SetOwnedMesh): it lives as long
// as the filter. Copies of the node share that mesh while the original lives.
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

class MeshFilter : public Component {
public:
    PrimitiveType primitive = PrimitiveType::None;
    Ref<Mesh> mesh;

    // The mesh to draw: `mesh`, else the primitive, else nullptr.
    Mesh* sharedMesh() const;
    void SetMesh(Mesh* m) { mesh = m; }
    // Takes ownership of a generated mesh and uses it.
    Mesh* SetOwnedMesh(std::unique_ptr<Mesh> m);

private:
    std::unique_ptr<Mesh> owned_;
};
