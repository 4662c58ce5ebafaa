#include "engine/render/Collider.h"

#include "engine/scene/Transform.h"

#include <algorithm>

std::vector<Collider*>& Collider::live() {
    static std::vector<Collider*> colliders;
    return colliders;
}

void Collider::OnEnable() {
    live().push_back(this);
}

// A component destroyed without being disabled first must not stay listed.
Collider::~Collider() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Collider::OnDisable() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

bool Collider::RaycastLocal(const Ray& ray, RaycastHit& hit, float maxDistance,
                            bool (*castLocal)(const Collider&, Vector3, Vector3, float&, Vector3&)) const {
    if (!transform) return false;
    Matrix4x4 toWorld = transform->localToWorldMatrix();
    Matrix4x4 toLocal = toWorld.inverse();
    Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    // Not normalised: a local parameter t then is the world distance.
    Vector3 d = toLocal.MultiplyVector(ray.direction);
    float t = 0.0f;
    Vector3 nLocal;
    if (!castLocal(*this, o, d, t, nLocal)) return false;
    if (t < 0.0f || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    // Normals go through the inverse transpose.
    Matrix4x4 normalMatrix = toLocal.transpose();
    hit.normal = normalMatrix.MultiplyVector(nLocal).normalized();
    hit.collider = const_cast<Collider*>(this);
    hit.transform = transform;
    return true;
}
