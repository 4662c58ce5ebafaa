#pragma once
// Triangle geometry: vertices with optional normals, texture coordinates and
// colours, and a list of triangles (three vertex indices each, wound
// clockwise as seen from the front, so Cross(b - a, c - a) points out).
//
// Changing an array goes through its setter, which bumps version() so the
// GPU copy and the mesh colliders rebuild; setting vertices recomputes the
// bounds. The arrays that are present must match the vertex count, or the
// mesh draws nothing (an error names it once per version).
//
// Primitives are shared, made once and kept for the life of the program:
//   Box       1 x 1 x 1, centred                  Sphere   radius 0.5
//   Cylinder  radius 0.5, height 2 (y -1..1)      Capsule  radius 0.5, height 2
//   Cone      base radius 0.5 at y -0.5, tip at y 0.5
//   Plane     10 x 10 on the xz plane, facing up (+y), 10 x 10 cells
//   Quad      1 x 1 on the xy plane, facing the -z side (seen by a camera looking along +z)
// Never change a primitive: copy it with Clone() first.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class PrimitiveType { None, Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad };

class Mesh : public Object {
public:
    explicit Mesh(std::string meshName = "Mesh");
    ~Mesh() override;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const Bounds& bounds() const { return bounds_; }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    void SetTriangles(std::vector<int> t);
    // Empties every array.
    void Clear();
    // Smooth normals: each vertex gets the area-weighted average of the faces using it.
    void RecalculateNormals();
    void RecalculateBounds();
    // True when the present arrays fit the vertex count and every index is in range.
    bool IsValid() const;
    std::unique_ptr<Mesh> Clone() const;

    uint32_t version() const { return version_; }

    static Mesh* Primitive(PrimitiveType type);
    static Mesh* Box() { return Primitive(PrimitiveType::Box); }
    static Mesh* Sphere() { return Primitive(PrimitiveType::Sphere); }
    static Mesh* Cylinder() { return Primitive(PrimitiveType::Cylinder); }
    static Mesh* Cone() { return Primitive(PrimitiveType::Cone); }
    static Mesh* Capsule() { return Primitive(PrimitiveType::Capsule); }
    static Mesh* Plane() { return Primitive(PrimitiveType::Plane); }
    static Mesh* Quad() { return Primitive(PrimitiveType::Quad); }

    // GPU copy (render module only).
    struct Gpu {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint32_t generation = 0; // GpuContext generation the objects belong to
        uint32_t version = 0;    // mesh version uploaded
        int indexCount = 0;
        bool invalidLogged = false;
    };
    Gpu gpu;

private:
    void Touch() { ++version_; }
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    uint32_t version_ = 1;
};
