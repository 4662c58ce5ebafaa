#pragma once
// A flying arrow, a pooled node of the flying-arrow table. It homes in on
// its monster's hit point at 50 units a second and, within 1.5 units,
// deals its damage and goes back to its pool. An arrow whose target is gone
// or dead goes back at once, without effect. It flies by itself, whatever
// state the battle is in.
#include "engine/math/Vector.h"
#include "game/battle/DamageType.h"
#include "game/battle/LiveInterface.h"
#include "game/battle/PosInterface.h"
#include "game/config/SendArrowConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

class SendArrowComponent : public BaseConfigPool<SendArrowConfigInfo>, public PosInterface {
public:
    float damageValue = 0.0f;
    DamageType type = DamageType::Normal;
    float AttackRange = 1.5f;
    float moveSpeed = 50.0f;

    void SetAttackTarget(LiveInterface* liveInterface, float damage, bool isCritical);
    // The target while it exists, else nullptr.
    LiveInterface* attackTarget() const { return targetLife ? target : nullptr; }
    Vector3 CurrentPos() const override;

    void Update() override;
    // Flies `seconds` of the way (hitting or vanishing as a frame does).
    void Fly(float seconds);
    void RecycleNode() override;

private:
    LiveInterface* target = nullptr;
    Ref<Component> targetLife;
};
