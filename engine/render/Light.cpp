/*
 * Lists enabled lights in enable order and picks the front one for rendering. When that light is
 * disabled or destroyed, the next in the list takes over.
 */
#include "engine/render/Light.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Transform.h"

#include <algorithm>

REGISTER_ENUM(LightType, Directional);
REGISTER_COMPONENT(Light, type, color, intensity);

std::vector<Light*>& Light::live() {
    static std::vector<Light*> lights;
    return lights;
}

// Without a transform the light shines along the world's forward axis.
Vector3 Light::direction() const {
    return transform ? transform->forward().normalized() : Vector3::forward();
}

Light* Light::main() {
    return live().empty() ? nullptr : live().front();
}

// A light enabled again goes to the back of the list.
void Light::OnEnable() {
    live().push_back(this);
}

// A component destroyed without being disabled first must not stay listed.
Light::~Light() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Light::OnDisable() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
