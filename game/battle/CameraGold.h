#pragma once
// A camera-side particle effect (the first among its node's descendants)
// that plays on ShowGoldEffect.
#include "engine/render/ParticleSystem.h"
#include "game/core/BaseMonBehaviour.h"

class CameraGold : public BaseMonBehaviour {
public:
    Ref<ParticleSystem> ps;
    void Awake() override;
};
