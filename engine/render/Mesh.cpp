/*
 * Stores triangle geometry and generates the built-in shapes. A generator fills a Builder with
 * vertices first and triangles after, because the winding test reads the stored normals, and
 * Finish then passes the arrays to a new Mesh through its setters. Primitive runs a generator on
 * the first request for a shape and hands out the cached mesh from then on. The setters raise the
 * version, which lets holders of derived data notice a change. Arrays are replaced one at a time,
 * so a mesh may be inconsistent between two calls, and IsValid is the test for the finished state.
 */
#include "engine/render/Mesh.h"

#include "engine/math/Mathf.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"

#include <array>

namespace {

// Builds a primitive: triangles are given in any order and wound so that
// they face the way their vertex normals (meant to point out) do.
struct Builder {
    // Parallel arrays: one index names the same vertex in v, n and uv, so Add must grow all three
    // together.
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    // Returns the new vertex's index, which Tri and QuadTris take. Corners that need different
    // normals or texture coordinates must be added separately, even at the same position.
    int Add(Vector3 p, Vector3 normal, Vector2 texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(v.size()) - 1;
    }
    // The cross product gives the face direction for the order a, b, c. If it points against the
    // sum of the three vertex normals, swapping b and c reverses it, so callers need not care
    // about order. All three vertices must already have been added.
    void Tri(int a, int b, int c) {
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // The cross product's length is twice the triangle's area, so this drops triangles where
        // that length is below 1e-7. Their direction would be too unreliable for the winding test.
        if (face.sqrMagnitude() < 1e-14f) return; // degenerate (poles)
        Vector3 outward = n[a] + n[b] + n[c];
        if (Vector3::Dot(face, outward) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // The corners must run around the outline in either direction, since the split is along the
    // diagonal a to c. Given in zigzag order, the two triangles would overlap.
    void QuadTris(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // Moves the arrays out, so the builder is spent afterwards. The four setters take the new mesh
    // from version 1 to version 5.
    std::unique_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_unique<Mesh>(name);
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(t));
        return m;
    }
};

constexpr int kSlices = 24;
constexpr int kStacks = 16;

std::unique_ptr<Mesh> MakeBox() {
    Builder b;
    const Vector3 axes[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                             Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (Vector3 nrm : axes) {
        // The helper axis must not be parallel to the normal, or the cross product below would be
        // zero. Faces pointing up or down therefore use right, and the other four use up.
        Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3::right() : Vector3::up();
        Vector3 w = Vector3::Cross(nrm, u);
        Vector3 c = nrm * 0.5f;
        // Each face gets its own four vertices, 24 in all, so that normals stay flat and the edges
        // look sharp.
        int i0 = b.Add(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
        int i1 = b.Add(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
        int i2 = b.Add(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
        int i3 = b.Add(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
        b.QuadTris(i0, i1, i2, i3);
    }
    return b.Finish("Box");
}

// Rings of a sphere-like surface; ring i has kSlices + 1 vertices (seam).
void Rings(Builder& b, const std::vector<std::pair<float, float>>& ringThetaAndY) {
    int rows = static_cast<int>(ringThetaAndY.size());
    // Indices start after whatever the builder already holds, so rings can be added to a partly
    // filled builder.
    int first = static_cast<int>(b.v.size());
    for (int i = 0; i < rows; ++i) {
        float theta = ringThetaAndY[i].first;
        float yOffset = ringThetaAndY[i].second;
        // The slice count is included, so the last vertex repeats the first position with a
        // texture u of 1 instead of 0. Without it the last slice would run the texture backwards
        // from 23/24 to 0.
        for (int j = 0; j <= kSlices; ++j) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(j) / kSlices;
            Vector3 dir{Mathf::Sin(theta) * Mathf::Cos(phi), Mathf::Cos(theta),
                        Mathf::Sin(theta) * Mathf::Sin(phi)};
            // The normal is the direction from the centre of the sphere, not of the shifted ring.
            // The texture v runs from 1 at the first ring to 0 at the last, which needs at least
            // two rings.
            b.Add(dir * 0.5f + Vector3(0, yOffset, 0), dir,
                  {static_cast<float>(j) / kSlices, 1.0f - static_cast<float>(i) / (rows - 1)});
        }
    }
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j < kSlices; ++j) {
            // One ring takes 25 indices, so with first 0, ring 1 and slice 2, a is 27 and c,
            // straight below it, is 52. At a pole one triangle of each quad has two corners in the
            // same place, and Tri drops it.
            int a = first + i * (kSlices + 1) + j;
            int c = a + kSlices + 1;
            b.QuadTris(a, c, c + 1, a + 1);
        }
}

std::unique_ptr<Mesh> MakeSphere() {
    Builder b;
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= kStacks; ++i)
        rings.push_back({Mathf::PI * static_cast<float>(i) / kStacks, 0.0f});
    Rings(b, rings);
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> MakeCapsule() {
    Builder b;
    std::vector<std::pair<float, float>> rings;
    // The equator is added twice, once for each half, at y 0.5 and y -0.5. The quads between those
    // two rings form the straight side, and the poles end up at y 1 and y -1.
    for (int i = 0; i <= kStacks / 2; ++i)
        rings.push_back({Mathf::PI * static_cast<float>(i) / kStacks, 0.5f});
    for (int i = kStacks / 2; i <= kStacks; ++i)
        rings.push_back({Mathf::PI * static_cast<float>(i) / kStacks, -0.5f});
    Rings(b, rings);
    return b.Finish("Capsule");
}

// A flat disc at height y facing `up` (true: +y).
void Cap(Builder& b, float y, bool up) {
    Vector3 nrm = up ? Vector3::up() : Vector3::down();
    // The cap has its own vertices because its normals differ from those of the side it closes.
    // Its texture coordinates map the disc to a circle centred at (0.5, 0.5).
    int centre = b.Add({0, y, 0}, nrm, {0.5f, 0.5f});
    int first = static_cast<int>(b.v.size());
    for (int j = 0; j <= kSlices; ++j) {
        float phi = 2.0f * Mathf::PI * static_cast<float>(j) / kSlices;
        float cx = Mathf::Cos(phi), sz = Mathf::Sin(phi);
        b.Add({cx * 0.5f, y, sz * 0.5f}, nrm, {0.5f + cx * 0.5f, 0.5f + sz * 0.5f});
    }
    for (int j = 0; j < kSlices; ++j)
        b.Tri(centre, first + j, first + j + 1);
}

std::unique_ptr<Mesh> MakeCylinder() {
    Builder b;
    int first = static_cast<int>(b.v.size());
    for (int j = 0; j <= kSlices; ++j) {
        float phi = 2.0f * Mathf::PI * static_cast<float>(j) / kSlices;
        Vector3 dir{Mathf::Cos(phi), 0, Mathf::Sin(phi)};
        float u = static_cast<float>(j) / kSlices;
        b.Add(dir * 0.5f + Vector3(0, 1, 0), dir, {u, 1});
        b.Add(dir * 0.5f + Vector3(0, -1, 0), dir, {u, 0});
    }
    for (int j = 0; j < kSlices; ++j) {
        // Vertices were added in top and bottom pairs, so slice 3 starts at 6 and 7 and its
        // neighbours are 8 and 9. The quad is passed as 6, 7, 9, 8 to follow the outline.
        int top = first + j * 2, bottom = top + 1;
        b.QuadTris(top, bottom, bottom + 2, top + 2);
    }
    Cap(b, 1.0f, true);
    Cap(b, -1.0f, false);
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> MakeCone() {
    Builder b;
    // The side normal leans up by the slope: radius 0.5 over height 1.
    for (int j = 0; j < kSlices; ++j) {
        float phi0 = 2.0f * Mathf::PI * static_cast<float>(j) / kSlices;
        float phi1 = 2.0f * Mathf::PI * static_cast<float>(j + 1) / kSlices;
        float phiMid = (phi0 + phi1) * 0.5f;
        // The side runs along (0.5 cos, -1, 0.5 sin), and its dot product with (cos, 0.5, sin) is
        // 0.5 - 0.5 = 0, so this vector is perpendicular to the slope.
        auto side = [](float phi) { return Vector3(Mathf::Cos(phi), 0.5f, Mathf::Sin(phi)).normalized(); };
        // Every slice has its own tip vertex with the normal of the slice's middle, because a
        // single shared tip could hold just one direction for the whole cone.
        int tip = b.Add({0, 0.5f, 0}, side(phiMid), {(static_cast<float>(j) + 0.5f) / kSlices, 1});
        int a = b.Add({Mathf::Cos(phi0) * 0.5f, -0.5f, Mathf::Sin(phi0) * 0.5f}, side(phi0),
                      {static_cast<float>(j) / kSlices, 0});
        int c = b.Add({Mathf::Cos(phi1) * 0.5f, -0.5f, Mathf::Sin(phi1) * 0.5f}, side(phi1),
                      {static_cast<float>(j + 1) / kSlices, 0});
        b.Tri(tip, a, c);
    }
    Cap(b, -0.5f, false);
    return b.Finish("Cone");
}

std::unique_ptr<Mesh> MakePlane() {
    Builder b;
    constexpr int cells = 10;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float x = -5.0f + static_cast<float>(j), z = -5.0f + static_cast<float>(i);
            b.Add({x, 0, z}, Vector3::up(), {static_cast<float>(j) / cells, static_cast<float>(i) / cells});
        }
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // A row has 11 vertices, so cell 0 uses 0, 1, 12 and 11: two corners in this row and
            // two in the next.
            int a = i * (cells + 1) + j;
            b.QuadTris(a, a + 1, a + cells + 2, a + cells + 1);
        }
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> MakeQuad() {
    Builder b;
    int a = b.Add({-0.5f, -0.5f, 0}, Vector3::back(), {0, 0});
    int c = b.Add({0.5f, -0.5f, 0}, Vector3::back(), {1, 0});
    int d = b.Add({0.5f, 0.5f, 0}, Vector3::back(), {1, 1});
    int e = b.Add({-0.5f, 0.5f, 0}, Vector3::back(), {0, 1});
    b.QuadTris(a, c, d, e);
    return b.Finish("Quad");
}

} // namespace

Mesh::Mesh(std::string meshName) : Object(std::move(meshName)) {}

Mesh::~Mesh() {
    // The buffer names mean something only in the context generation that made them. After the
    // context has been replaced, the same numbers could belong to other objects, so nothing is
    // deleted unless the generations match and a context exists.
    if (gpu.generation != 0 && gpu.generation == GpuContext::generation() && GpuContext::current()) {
        if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
        GLuint buffers[2] = {gpu.vbo, gpu.ibo};
        // OpenGL ignores buffer names that are zero, so a partly filled copy needs no further
        // test.
        glDeleteBuffers(2, buffers);
    }
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}
void Mesh::SetTriangles(std::vector<int> t) {
    triangles_ = std::move(t);
    RecalculateBounds();
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    // Bounds are reset by hand here because the vertices are emptied without going through
    // SetVertices.
    bounds_ = Bounds();
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    const int count = vertexCount();
    // Stopping at i + 2 leaves out an incomplete last triangle: with 7 indices, the triangles at 0
    // and 3 are used and the seventh index is ignored.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Indices are not checked when they are set, so bad ones are skipped here before they can
        // reach outside the arrays.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // The cross product is deliberately not normalized: its length grows with the area, which
        // gives larger faces more weight in the sum.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (auto& v : n)
        v = v.normalized();
    normals_ = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than from zero keeps the origin out of the box when the
    // mesh lies away from it. Vertices that no triangle uses still count.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const auto& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_ = Bounds::MinMax(mn, mx);
}

// An optional array passes when it is empty or exactly as long as the vertices. A wholly empty
// mesh is valid too.
bool Mesh::IsValid() const {
    const size_t n = vertices_.size();
    if ((!normals_.empty() && normals_.size() != n) || (!uv_.empty() && uv_.size() != n) ||
        (!colors_.empty() && colors_.size() != n) || triangles_.size() % 3 != 0)
        return false;
    for (int i : triangles_)
        if (i < 0 || static_cast<size_t>(i) >= n) return false;
    return true;
}

// Copies the geometry but not the GPU record, so the copy never shares buffer names with its
// source and both destructors can delete their own. Its version starts again at 1.
std::unique_ptr<Mesh> Mesh::Clone() const {
    auto m = std::make_unique<Mesh>(name);
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv_ = uv_;
    m->colors_ = colors_;
    m->triangles_ = triangles_;
    m->bounds_ = bounds_;
    return m;
}

Mesh* Mesh::Primitive(PrimitiveType type) {
    // One slot per enum value, with the slot for None left empty. A new shape needs a larger array
    // as well as a case below, or the range check returns null for it. The cache owns the meshes,
    // so callers must not delete them.
    static std::array<std::unique_ptr<Mesh>, 8> cache;
    auto index = static_cast<size_t>(type);
    if (type == PrimitiveType::None || index >= cache.size()) return nullptr;
    if (!cache[index]) {
        switch (type) {
        case PrimitiveType::Box:
            cache[index] = MakeBox();
            break;
        case PrimitiveType::Sphere:
            cache[index] = MakeSphere();
            break;
        case PrimitiveType::Cylinder:
            cache[index] = MakeCylinder();
            break;
        case PrimitiveType::Cone:
            cache[index] = MakeCone();
            break;
        case PrimitiveType::Capsule:
            cache[index] = MakeCapsule();
            break;
        case PrimitiveType::Plane:
            cache[index] = MakePlane();
            break;
        case PrimitiveType::Quad:
            cache[index] = MakeQuad();
            break;
        case PrimitiveType::None:
            break;
        }
    }
    return cache[index].get();
}
