#pragma once
// Matrix helpers for the UI's tree walks, which build a world matrix for
// every UI node every frame: the same results as Matrix4x4::TRS and
// operator*, built directly for affine matrices (last row 0 0 0 1).
#include "engine/math/Matrix4x4.h"

namespace AffineMath {

inline Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float* m = r.m;
    if (q.x == 0 && q.y == 0 && q.z == 0) {
        m[0] = s.x;
        m[5] = s.y;
        m[10] = s.z;
    } else {
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        m[0] = (1 - 2 * (yy + zz)) * s.x;
        m[1] = 2 * (xy + wz) * s.x;
        m[2] = 2 * (xz - wy) * s.x;
        m[4] = 2 * (xy - wz) * s.y;
        m[5] = (1 - 2 * (xx + zz)) * s.y;
        m[6] = 2 * (yz + wx) * s.y;
        m[8] = 2 * (xz + wy) * s.z;
        m[9] = 2 * (yz - wx) * s.z;
        m[10] = (1 - 2 * (xx + yy)) * s.z;
    }
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    return r;
}

inline Matrix4x4 Multiply(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        const float* bc = b.m + col * 4;
        for (int row = 0; row < 3; ++row)
            r.m[col * 4 + row] = a.m[row] * bc[0] + a.m[4 + row] * bc[1] + a.m[8 + row] * bc[2] +
                                 (col == 3 ? a.m[12 + row] : 0.0f);
        r.m[col * 4 + 3] = col == 3 ? 1.0f : 0.0f;
    }
    return r;
}

inline Vector3 TransformPoint(const Matrix4x4& a, Vector3 p) {
    const float* m = a.m;
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

} // namespace AffineMath
