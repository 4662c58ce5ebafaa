/*
 * Flies an arrow from SetAttackTarget until it hits or loses its target. Each Update makes one
 * step in battle time; a hit or a missing target ends in the table's RecycleNode, and the
 * RecycleNode here forgets the target and damage before the next use.
 */
#include "game/battle/SendArrowComponent.h"
#include "game/battle/BattleTime.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "game/config/ConfigManager.h"
#include "game/config/SendArrowConfig.h"
#include "game/core/ComTool.h"

REGISTER_COMPONENT(SendArrowComponent, AttackRange, moveSpeed);

void SendArrowComponent::SetAttackTarget(LiveInterface* liveInterface, float damage, bool isCritical) {
    target = liveInterface;
    // The raw pointer cannot tell when its object is destroyed; this Ref can, and attackTarget
    // checks it first.
    targetLife = liveInterface ? liveInterface->LiveComponent() : nullptr;
    damageValue = damage;
    type = isCritical ? DamageType::Critical : DamageType::Normal;
}

Vector3 SendArrowComponent::CurrentPos() const {
    return transform->position();
}

void SendArrowComponent::Update() {
    Fly(BattleTime::DeltaTime());
}

void SendArrowComponent::Fly(float seconds) {
    if (LiveInterface* t = attackTarget(); t && t->IsAlive()) {
        Vector3 hit = t->BeAttackPos();
        Vector3 pos = transform->position();
        // With the default values and a step of 0.02 s, an arrow 2.2 units away moves 1 unit, is
        // then 1.2 away and hits in the same frame.
        if (Vector3::Distance(pos, hit) > AttackRange) {
            Vector3 next = Vector3::MoveTowards(pos, hit, moveSpeed * seconds);
            transform->SetRotation(ComTool::GetLookTarget(pos, next, Vector3::forward()));
            transform->SetPosition(next);
            // An arrow hits in the frame it comes within reach, not a frame
            // later: at a coarse step that frame would be a long delay.
            if (Vector3::Distance(next, hit) > AttackRange) return;
        }
        // Negative, because HealthChange takes positive values as healing.
        t->HealthChange(-damageValue, type);
    }
    if (auto* table = ConfigManager::GetConfig<SendArrowConfig>()) table->RecycleNode(node);
}

void SendArrowComponent::RecycleNode() {
    target = nullptr;
    targetLife = nullptr;
    damageValue = 0.0f;
    type = DamageType::Normal;
}
