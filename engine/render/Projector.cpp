/*
 * Keeps a list of enabled projectors and derives each one's matrices and world box from its
 * transform and fields whenever asked, with nothing cached. The bounds come from inverting the
 * same view-projection matrix, so the two agree by construction. Material and texture lookups fall
 * back step by step to the built-in blob.
 */
#include "engine/render/Projector.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <memory>

REGISTER_COMPONENT(Projector, orthographic, orthographicSize, aspectRatio, fieldOfView, nearClipPlane,
                   farClipPlane, ignoreLayers, material);

std::vector<Projector*>& Projector::live() {
    static std::vector<Projector*> projectors;
    return projectors;
}

void Projector::OnEnable() {
    live().push_back(this);
}

// A component destroyed without being disabled first must not stay listed.
Projector::~Projector() {
    auto& l = live();
    // Erasing an absent pointer does nothing, so running this after OnDisable is harmless.
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Projector::OnDisable() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Material* Projector::BlobMaterial() {
    // Built on the first call and shared by each projector without a material, so a change to it
    // shows in all of those; the static keeps ownership.
    static std::unique_ptr<Material> blob = [] {
        auto m = std::make_unique<Material>(Color(0, 0, 0, 0.6f), false);
        m->name = "BlobShadow";
        m->texture = Texture::SoftCircle();
        return m;
    }();
    return blob.get();
}

Material* Projector::sharedMaterial() const {
    if (Material* m = material.get()) return m;
    return BlobMaterial();
}

Texture* Projector::shadowTexture() const {
    Material* m = sharedMaterial();
    if (Texture* t = m->GetTexture("_ShadowTex")) return t;
    if (Texture* t = m->texture.get()) return t;
    return Texture::SoftCircle();
}

Matrix4x4 Projector::viewProjectionMatrix() const {
    Vector3 pos = transform ? transform->position() : Vector3::zero();
    Quaternion rot = transform ? transform->rotation() : Quaternion::identity();
    // The z scale of -1 turns a point at local z 5 into view z -5, the side an OpenGL-style
    // projection looks towards.
    Matrix4x4 view = Matrix4x4::TRS(pos, rot, Vector3(1, 1, -1)).inverse();
    // Keeps the depth range from collapsing or inverting: near 5 with far 2 gives far 5.001.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    float a = aspectRatio > 0 ? aspectRatio : 1.0f;
    Matrix4x4 proj = orthographic ? Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a,
                                                     -orthographicSize, orthographicSize, n, f)
                                  : Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f), a, n, f);
    return proj * view;
}

Bounds Projector::bounds() const {
    Matrix4x4 inv = viewProjectionMatrix().inverse();
    Bounds b;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the corner: i = 5 gives (1, -1, 1).
        Vector3 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        Vector3 w = inv.MultiplyPoint(ndc);
        if (first) {
            b = Bounds(w, Vector3::zero());
            first = false;
        } else {
            b.Encapsulate(w);
        }
    }
    return b;
}
