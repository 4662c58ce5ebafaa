/*
 * Builds transforms and applies them to points and directions. Translation, rotation and scale
 * overwrite entries of a default identity matrix, while projections, inverse and transpose are
 * computed by glm and copied back. Products are worked out here through the (row, column)
 * accessors, so only the direct m[] writes depend on the storage order.
 */
#include "engine/math/Matrix4x4.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace {
// The 16 floats are copied straight across in both directions because glm is column-major too; no
// transpose is needed.
glm::mat4 ToGlm(const Matrix4x4& a) { return glm::make_mat4(a.m); }
Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 r;
    const float* p = glm::value_ptr(g);
    for (int i = 0; i < 16; ++i) r.m[i] = p[i];
    return r;
}
} // namespace

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    // Column 3 starts at 3 * 4 = 12 and holds the translation.
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Matrix4x4 r;
    // The columns of a rotation matrix are the rotated axes. q must be of unit length, or the axes
    // come out skewed.
    Vector3 cx = q * Vector3::right(), cy = q * Vector3::up(), cz = q * Vector3::forward();
    r.m[0] = cx.x; r.m[1] = cx.y; r.m[2] = cx.z;
    r.m[4] = cy.x; r.m[5] = cy.y; r.m[6] = cy.z;
    r.m[8] = cz.x; r.m[9] = cz.y; r.m[10] = cz.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x; r.m[5] = s.y; r.m[10] = s.z;
    return r;
}

// The rightmost factor acts first: scale, then rotate, then translate. With scale 2 and a move of
// 5 along x, the point x = 1 lands at 7, not 12.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
    return FromGlm(glm::perspective(glm::radians(fovY), aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    return FromGlm(glm::ortho(l, r, b, t, n, f));
}

// Needs an invertible matrix; a scale of 0 on one axis makes the determinant 0, and there is no
// inverse.
Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }
Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
            r(row, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = (*this) * Vector4(p, 1.0f);
    // A w of 0 has no finite point, so it is replaced by 1 to avoid the division by zero.
    float w = r.w != 0.0f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // Drops w, which is right only while the bottom row is 0 0 0 1, as in a TRS matrix;
    // projections need MultiplyPoint.
    Vector4 r = (*this) * Vector4(p, 1.0f);
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // w = 0 cancels the translation column; rotation and scale still apply, so the length can
    // change.
    Vector4 r = (*this) * Vector4(v, 0.0f);
    return {r.x, r.y, r.z};
}
