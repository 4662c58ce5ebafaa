/*
 * Stores a box as centre and half-size and works out its corners on demand. Growing the box goes
 * through the corners and back, while the point, box and ray tests compare corners directly. They
 * rely on extents that aren't negative, so a minimum corner must not exceed its maximum.
 */
#pragma once
// An axis-aligned box: centre and extents (half the size).
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Ray.h"

#include <cmath>
#include <utility>

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Takes the full size, not the extents: corners 2 and 6 on an axis give size 4, stored as
    // centre 4 and extent 2.
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds MinMax(Vector3 mn, Vector3 mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 mn, Vector3 mx) { *this = MinMax(mn, mx); }

    // The existing box always stays inside the result, so to enclose a set of points, start from a
    // box at the first one.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    // Boxes that only touch count as intersecting.
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // Slab test; `distance` is where the ray enters (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        // Starting at zero rejects boxes wholly behind the origin.
        float tmin = 0.0f, tmax = INFINITY;
        const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
        const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
        const Vector3 mn = min(), mx = max();
        const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces never crosses them, so only its origin decides,
            // and the division is avoided.
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < lo[i] || o[i] > hi[i]) return false;
                continue;
            }
            float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            // Keeps the overlap of the intervals: 2 to 4 on x and 3 to 5 on y leave 3 to 4, so the
            // ray enters at 3.
            if (t1 > tmin) tmin = t1;
            if (t2 < tmax) tmax = t2;
            if (tmin > tmax) return false;
        }
        // Written only on a hit, in multiples of the direction's length.
        distance = tmin;
        return true;
    }
    // The axis-aligned box around this box carried through `m`.
    Bounds Transformed(const Matrix4x4& m) const {
        Vector3 c = m.MultiplyPoint3x4(center);
        Vector3 e;
        for (int row = 0; row < 3; ++row) {
            // Absolute values add up each axis's furthest reach. A quarter turn about z takes
            // extents (3, 1, 2) to (1, 3, 2). Translation affects only the centre.
            float s = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y +
                      std::fabs(m(row, 2)) * extents.z;
            (row == 0 ? e.x : row == 1 ? e.y : e.z) = s;
        }
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};
