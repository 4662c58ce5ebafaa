/*
 * Answers ray tests against a mesh in one of two ways, chosen by the convex flag. The convex way
 * turns the vertices into hull planes, keeps them until the mesh or its version changes, and clips
 * the ray against them. The other way tests the triangles directly and needs no preparation. Both
 * cast functions share one signature and work in local space, so RaycastLocal can take either.
 */
#include "engine/render/MeshCollider.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

REGISTER_COMPONENT(MeshCollider, isTrigger, sharedMesh, convex);

namespace {

// Incremental convex hull; returns the outward face planes, or nothing when
// the points do not span a volume.
std::vector<Plane> ConvexHullPlanes(const std::vector<Vector3>& input) {
    // An empty result stands for "no volume", and CastHull treats it as a miss.
    std::vector<Plane> out;
    if (input.size() < 4) return out;
    Vector3 mn = input[0], mx = input[0];
    for (const auto& p : input) {
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    // The tolerance grows with the size of the mesh, since float errors do too. A unit box has a
    // diagonal of about 1.73, which gives about 1.7e-5.
    const float eps = std::max(1e-6f, (mx - mn).magnitude() * 1e-5f);

    // Weld near-duplicates (seams repeat positions).
    std::vector<Vector3> pts;
    // Each point is compared with all points kept so far, so the cost grows with the square of the
    // vertex count. The 24 vertices of the box primitive shrink to 8.
    pts.reserve(input.size());
    for (const auto& p : input) {
        bool dup = false;
        for (const auto& q : pts)
            if ((p - q).sqrMagnitude() <= eps * eps) {
                dup = true;
                break;
            }
        if (!dup) pts.push_back(p);
    }
    if (pts.size() < 4) return out;

    // Initial tetrahedron from extreme points.
    int i0 = 0;
    for (int i = 1; i < static_cast<int>(pts.size()); ++i)
        if (pts[i].x < pts[i0].x) i0 = i;
    // The second corner is the point farthest from the first, the third is the farthest from the
    // line through both, and the fourth is the farthest from their plane. Wide spacing makes the
    // first normals reliable.
    int i1 = -1;
    float best = 0;
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
        float d = (pts[i] - pts[i0]).sqrMagnitude();
        if (d > best) best = d, i1 = i;
    }
    if (i1 < 0) return out;
    int i2 = -1;
    best = 0;
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
        float d = Vector3::Cross(pts[i1] - pts[i0], pts[i] - pts[i0]).sqrMagnitude();
        if (d > best) best = d, i2 = i;
    }
    // Here best is a squared cross product length, hence the squared tolerance. Points all on one
    // line stop here.
    if (i2 < 0 || best <= eps * eps) return out;
    int i3 = -1;
    best = 0;
    Vector3 n012 = Vector3::Cross(pts[i1] - pts[i0], pts[i2] - pts[i0]).normalized();
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
        float d = std::fabs(Vector3::Dot(n012, pts[i] - pts[i0]));
        if (d > best) best = d, i3 = i;
    }
    if (i3 < 0 || best <= eps) return out; // flat

    // The hull only grows from here, so this centre of the first tetrahedron stays inside it and
    // can orient every later face.
    const Vector3 inside = (pts[i0] + pts[i1] + pts[i2] + pts[i3]) * 0.25f;
    struct Face {
        int a, b, c;
        Vector3 n;
        float d;
        bool alive;
    };
    std::vector<Face> faces;
    // Adds a face whose normal points away from the inside point, swapping two corners along with
    // the normal so that the edge directions still match. On the plane, dot(n, p) + d is 0, and
    // outside it is positive: with normal (1, 0, 0) and d -0.5, a point at x 2 gives 1.5.
    auto addFace = [&](int a, int b, int c) {
        Vector3 n = Vector3::Cross(pts[b] - pts[a], pts[c] - pts[a]).normalized();
        if (Vector3::Dot(n, inside - pts[a]) > 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        faces.push_back({a, b, c, n, -Vector3::Dot(n, pts[a]), true});
    };
    addFace(i0, i1, i2);
    addFace(i0, i1, i3);
    addFace(i0, i2, i3);
    addFace(i1, i2, i3);

    std::map<std::pair<int, int>, int> edges;
    for (int p = 0; p < static_cast<int>(pts.size()); ++p) {
        if (p == i0 || p == i1 || p == i2 || p == i3) continue;
        edges.clear();
        bool any = false;
        for (auto& f : faces) {
            // A point sees a face when it lies more than eps outside it. Points on or inside all
            // faces leave the hull as it is.
            if (!f.alive || Vector3::Dot(f.n, pts[p]) + f.d <= eps) continue;
            any = true;
            f.alive = false;
            for (auto e : {std::make_pair(f.a, f.b), std::make_pair(f.b, f.c), std::make_pair(f.c, f.a)})
                ++edges[e];
        }
        if (!any) continue;
        // Horizon: edges of the visible faces whose reverse is not visible.
        for (const auto& [e, count] : edges) {
            (void)count;
            // Neighbouring faces run along their shared edge in opposite directions. If both (3,
            // 7) and (7, 3) are listed, both faces are going away; if just one is, the edge
            // borders a face that stays and gets a new face to the point.
            if (edges.count({e.second, e.first})) continue;
            addFace(e.first, e.second, p);
        }
        faces.erase(std::remove_if(faces.begin(), faces.end(), [](const Face& f) { return !f.alive; }),
                    faces.end());
    }
    // There is one plane per triangle, so a flat side made of two triangles appears twice, which
    // does no harm to the clipping.
    for (const auto& f : faces) {
        Plane pl;
        pl.normal = f.n;
        pl.distance = f.d;
        out.push_back(pl);
    }
    return out;
}

// Clips the ray to the part behind all planes. For a unit box, a ray from z -3 along +z enters the
// front plane at 2.5 and leaves the back plane at 3.5, so it hits at 2.5.
bool CastHull(const Collider& self, Vector3 o, Vector3 d, float& t, Vector3& normal) {
    const auto& planes = static_cast<const MeshCollider&>(self).hullPlanes();
    if (planes.empty()) return false;
    float tEnter = -INFINITY, tExit = INFINITY;
    Vector3 enterNormal;
    for (const Plane& pl : planes) {
        float denom = Vector3::Dot(pl.normal, d);
        float dist = Vector3::Dot(pl.normal, o) + pl.distance;
        // A ray parallel to a plane never crosses it: it misses if it starts outside, and
        // otherwise the plane sets no limit.
        if (std::fabs(denom) < 1e-12f) {
            if (dist > 0.0f) return false;
            continue;
        }
        float tp = -dist / denom;
        // Moving against the normal means going in, so the latest entry counts; moving along it
        // means going out, so the earliest exit counts. An entry after the exit is a miss.
        if (denom < 0.0f) {
            if (tp > tEnter) {
                tEnter = tp;
                enterNormal = pl.normal;
            }
        } else {
            tExit = std::min(tExit, tp);
        }
        if (tEnter > tExit) return false;
    }
    // This also rejects a hull that lies wholly behind the origin.
    if (tEnter < 0.0f) return false; // starts inside
    t = tEnter;
    normal = enterNormal;
    return true;
}

bool CastTriangles(const Collider& self, Vector3 o, Vector3 d, float& t, Vector3& normal) {
    Mesh* m = static_cast<const MeshCollider&>(self).mesh();
    if (!m) return false;
    const auto& v = m->vertices();
    const auto& tri = m->triangles();
    const int count = m->vertexCount();
    float bestT = INFINITY;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        int ia = tri[i], ib = tri[i + 1], ic = tri[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        Vector3 a = v[ia], e1 = v[ib] - a, e2 = v[ic] - a;
        Vector3 face = Vector3::Cross(e1, e2);
        if (Vector3::Dot(face, d) >= 0.0f) continue; // back face or edge-on
        // Moller-Trumbore
        Vector3 pv = Vector3::Cross(d, e2);
        float det = Vector3::Dot(e1, pv);
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1.0f / det;
        Vector3 tv = o - a;
        // The hit point is a + u * e1 + w * e2, which lies in the triangle when u and w are not
        // negative and their sum is at most 1.
        float u = Vector3::Dot(tv, pv) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        Vector3 qv = Vector3::Cross(tv, e1);
        float w = Vector3::Dot(d, qv) * inv;
        if (w < 0.0f || u + w > 1.0f) continue;
        float th = Vector3::Dot(e2, qv) * inv;
        // Triangles come in no useful order, so all are tested and the nearest one in front of the
        // origin is kept.
        if (th >= 0.0f && th < bestT) {
            bestT = th;
            normal = face.normalized();
        }
    }
    if (bestT == INFINITY) return false;
    t = bestT;
    return true;
}

} // namespace

Mesh* MeshCollider::mesh() const {
    if (Mesh* m = sharedMesh.get()) return m;
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

// Rebuilds when first needed, not when the mesh changes. An empty hull is cached as well, so a
// flat mesh is not worked through again on each ray. The returned reference shows the new planes
// after a later rebuild.
const std::vector<Plane>& MeshCollider::hullPlanes() const {
    Mesh* m = mesh();
    if (m != hull_.mesh || (m && m->version() != hull_.version)) {
        hull_.mesh = m;
        hull_.version = m ? m->version() : 0;
        hull_.planes = m ? ConvexHullPlanes(m->vertices()) : std::vector<Plane>{};
    }
    return hull_.planes;
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return RaycastLocal(ray, hit, maxDistance, convex ? &CastHull : &CastTriangles);
}

Bounds MeshCollider::bounds() const {
    Mesh* m = mesh();
    // Without a transform the box stays in the mesh's local space. Without a mesh it is a point at
    // the node.
    if (!transform) return m ? m->bounds() : Bounds();
    if (!m) return Bounds(transform->position(), Vector3::zero());
    return m->bounds().Transformed(transform->localToWorldMatrix());
}
