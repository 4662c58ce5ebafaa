#pragma once
// Something that can be attacked: monsters and the rampart.
//
// Implementers are components; LiveComponent() names the component so a
// holder can keep a Ref to it and notice when it is destroyed (pooled
// monsters are only hidden, never destroyed, during play).
#include "engine/math/Vector.h"
#include "game/battle/DamageType.h"

class Component;

class LiveInterface {
public:
    virtual ~LiveInterface() = default;
    // World point where hits land.
    virtual Vector3 BeAttackPos() const = 0;
    virtual bool IsAlive() const = 0;
    // A signed change of health: negative hurts, positive heals.
    virtual void HealthChange(float floorValue, DamageType type) = 0;
    virtual Component* LiveComponent() = 0;
};
