#pragma once
// What a ray hit: where, the surface normal there, how far along the ray,
// and the collider (with its node's transform).
#include "engine/math/Vector.h"

class Collider;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
};
