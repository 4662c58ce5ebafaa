// Meshes: the primitives' shape (closed, facing out, the sizes they promise)
// and the mesh arrays' bookkeeping.
#include "engine/render/Mesh.h"
#include "RenderPrinters.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {

// Positions welded to a grid so seam duplicates count as one point.
using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.0001 units, so 0.5 becomes 5000. Whole numbers compare exactly as map keys,
// which floats with tiny differences between seam vertices would not.
Key KeyOf(Vector3 v) {
    return {std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
}

// Every directed edge (by welded position) must be matched by its reverse
// exactly once: the surface is closed and consistently wound.
bool IsClosed(const Mesh& m) {
    // Counts how often each directed edge occurs. Two neighbours wound the same way round run
    // along their shared edge in opposite directions.
    std::map<std::pair<Key, Key>, int> edges;
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    // The (k + 1) % 3 wraps the last corner to the first, giving the edges 0-1, 1-2 and 2-0. The
    // triangle list has to be a multiple of three long, or the last round would read past its end.
    for (size_t i = 0; i < t.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            ++edges[{KeyOf(v[t[i + k]]), KeyOf(v[t[i + (k + 1) % 3]])}];
    // A rim edge has no reverse, and two triangles wound against each other use the same directed
    // edge twice, so n becomes 2. Either one makes the surface count as not closed.
    for (const auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        if (n != 1 || back == edges.end() || back->second != 1) return false;
    }
    return true;
}

TEST(MeshPrimitives, HaveTheirPromisedSizeAndAreValid) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        bool closed;
    };
    for (auto [type, size, closed] :
         {Case{PrimitiveType::Box, {1, 1, 1}, true}, Case{PrimitiveType::Sphere, {1, 1, 1}, true},
          Case{PrimitiveType::Cylinder, {1, 2, 1}, true}, Case{PrimitiveType::Cone, {1, 1, 1}, true},
          Case{PrimitiveType::Capsule, {1, 2, 1}, true}, Case{PrimitiveType::Plane, {10, 0, 10}, false},
          Case{PrimitiveType::Quad, {1, 1, 0}, false}}) {
        Mesh* m = Mesh::Primitive(type);
        // Has to stop the test on null, since the next line already reads the name.
        ASSERT_NE(m, nullptr);
        SCOPED_TRACE(m->name);
        EXPECT_TRUE(m->IsValid());
        EXPECT_EQ(m->normals().size(), m->vertices().size());
        EXPECT_EQ(m->uv().size(), m->vertices().size());
        EXPECT_EQ(m->bounds().size(), size);
        EXPECT_EQ(m->bounds().center, Vector3::zero());
        EXPECT_EQ(IsClosed(*m), closed);
        EXPECT_EQ(Mesh::Primitive(type), m) << "primitives are shared";
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::None), nullptr);
    // Six faces of two triangles make 36 indices. There are 24 vertices and not 8 because every
    // face keeps its own four corners, which lets each have its own flat normal.
    EXPECT_EQ(Mesh::Box()->triangles().size(), 36u);
    EXPECT_EQ(Mesh::Box()->vertexCount(), 24);
    EXPECT_EQ(Mesh::Quad()->triangles().size(), 6u);
    EXPECT_EQ(Mesh::Plane()->vertexCount(), 121);
}

TEST(MeshPrimitives, FacesAndNormalsPointOutwards) {
    for (Mesh* m : {Mesh::Box(), Mesh::Sphere(), Mesh::Cylinder(), Mesh::Cone(), Mesh::Capsule()}) {
        SCOPED_TRACE(m->name);
        const auto& v = m->vertices();
        const auto& n = m->normals();
        const auto& t = m->triangles();
        // Offending triangles and corners are counted and checked once per mesh, so a wrongly
        // wound shape gives one number instead of hundreds of failures.
        int inward = 0, disagreeing = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            // Left unnormalised because only the sign of the dot products matters. A triangle
            // without area gives a zero vector, which the <= tests below count as a failure.
            Vector3 face = Vector3::Cross(b - a, c - a);
            // Convex, centred shapes: the face points away from the centre.
            if (Vector3::Dot(face, (a + b + c) / 3.0f) <= 0.0f) ++inward;
            // Checks the normal stored at each corner as well: winding and shading could disagree
            // even when the face itself points outwards.
            for (int k = 0; k < 3; ++k)
                if (Vector3::Dot(face, n[t[i + k]]) <= 0.0f) ++disagreeing;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(disagreeing, 0);
        for (const Vector3& nn : n)
            EXPECT_NEAR(nn.magnitude(), 1.0f, 1e-4f);
    }
    // The open ones face the way they say.
    for (auto [m, facing] :
         {std::pair{Mesh::Plane(), Vector3::up()}, std::pair{Mesh::Quad(), Vector3::back()}}) {
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        for (size_t i = 0; i < t.size(); i += 3)
            EXPECT_GT(Vector3::Dot(Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]), facing),
                      0.0f)
                << m->name;
    }
}

TEST(MeshArrays, SettersBumpTheVersionAndKeepBounds) {
    Mesh m("Tri");
    uint32_t v0 = m.version();
    // The bounds follow from setting the vertices, with no separate call: the smallest and largest
    // coordinates give (-1, 0, 0) and (3, 2, 0).
    m.SetVertices({{-1, 0, 0}, {-1, 2, 0}, {3, 0, 0}});
    EXPECT_GT(m.version(), v0);
    EXPECT_EQ(m.bounds().min(), Vector3(-1, 0, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(3, 2, 0));
    uint32_t v1 = m.version();
    m.SetTriangles({0, 1, 2});
    EXPECT_GT(m.version(), v1);
    EXPECT_TRUE(m.IsValid());
    // The edges from the first vertex are (0, 2, 0) and (4, 0, 0). Their cross product is (0, 0,
    // -8), which normalises to (0, 0, -1).
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 3u);
    for (const Vector3& n : m.normals())
        EXPECT_EQ(n, Vector3(0, 0, -1)) << "clockwise seen from -z faces -z";

    // The clone has arrays of its own, so clearing the original must leave its 3 vertices and 3
    // indices alone.
    auto copy = m.Clone();
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_EQ(copy->vertexCount(), 3);
    EXPECT_EQ(copy->triangles().size(), 3u);
}

TEST(MeshArrays, MismatchedArraysOrIndicesAreInvalid) {
    struct Case {
        const char* what;
        std::vector<int> triangles;
        size_t normals;
    };
    // Valid indices for three vertices are 0 to 2. Each case breaks one rule and keeps the others,
    // so a failure points at the check that let it through.
    for (const auto& [what, triangles, normals] :
         {Case{"index past the end", {0, 1, 3}, 3}, Case{"negative index", {0, -1, 2}, 3},
          Case{"not a multiple of three", {0, 1}, 3}, Case{"normals short", {0, 1, 2}, 2}}) {
        Mesh m;
        m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        m.SetNormals(std::vector<Vector3>(normals, Vector3::up()));
        // The setters take bad data without complaint; finding it is left to IsValid, which is
        // asked after all the arrays are in place.
        m.SetTriangles(triangles);
        EXPECT_FALSE(m.IsValid()) << what;
        m.RecalculateNormals(); // must not read out of range
    }
}

} // namespace
