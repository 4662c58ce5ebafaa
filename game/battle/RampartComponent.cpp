/*
 * Passes health changes on to the bound base and answers them with effects, sound and shaking.
 * Hits and the recovery routine both go through HealthChange, where the sign of the value picks
 * the answer. Recovery and shake each keep a handle, so a new run replaces the old one.
 */
#include "game/battle/RampartComponent.h"
#include "game/battle/BattleTime.h"

#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"
#include "game/anim/ActionTool.h"
#include "game/battle/BuffManager.h"
#include "game/core/SystemManager.h"
#include "game/services/SoundManager.h"
#include "game/world/ClientInfo.h"

REGISTER_COMPONENT(RampartComponent, wall, recoveryEffect, buffEffect);

// The rest position is taken here, before a hit can shake the wall; ShakeWall returns the wall to
// it.
void RampartComponent::Awake() {
    DataMonBehaviour::Awake();
    if (Node* w = wall.get()) {
        wallRestPos = w->transform->localPosition;
        hasWallRest = true;
    }
}

Vector3 RampartComponent::CurrentPos() const {
    return transform->position();
}

bool RampartComponent::IsAlive() const {
    return Data && Data->CurrentHealth > 0.0f;
}

void RampartComponent::HealthChange(float healthValue, DamageType) {
    if (!Data) return;
    // The health changes first, so IsAlive below picks the sound by the state after the hit.
    Data->HealthChange(healthValue);
    if (healthValue > 0.0f) {
        if (ParticleSystem* fx = recoveryEffect.get()) fx->Play();
        return;
    }
    SystemManager::Instance()->PlayVibrate(HapticTypes::HeavyImpact);
    SoundManager::Instance()->PlayerSoundName(IsAlive() ? "RampartHit" : "Fail");
    // Two shakes at once would both move the same wall.
    if (shakeHandle) StopRoutine(shakeHandle);
    shakeHandle = {};
    if (Node* w = wall.get()) {
        if (isActiveAndEnabled()) shakeHandle = StartRoutine(ShakeWall(w), "ShakeWall");
        if (auto* clip = w->GetComponent<Animation>()) clip->Play();
    }
}

// A shake interrupted by the next hit leaves the wall where it was and the
// new one starts from there; a shake that runs to its end puts the wall
// back where it stood, so hits never walk it away.
Routine RampartComponent::ShakeWall(Node* target) {
    // The wall may be destroyed during the wait; the Ref then reads as null and the reset is
    // skipped.
    Ref<Node> moveNode(target);
    co_await ActionTool::ShowVibrateAction(target, ShakeTime, ShakeAmplitude, ShakeFrequency);
    if (moveNode && hasWallRest) moveNode->transform->localPosition = wallRestPos;
    shakeHandle = {};
}

// On an inactive rampart this only stops the old recovery.
void RampartComponent::StartRecovery() {
    StopRecovery();
    if (!isActiveAndEnabled()) return;
    recoveryHandle = StartRoutine(WaitHealthUp(), "WaitHealthUp");
}

void RampartComponent::StopRecovery() {
    if (recoveryHandle) StopRoutine(recoveryHandle);
    recoveryHandle = {};
}

// The handle may outlast its routine, so the scheduler is asked too.
bool RampartComponent::IsRecovering() const {
    return recoveryHandle && RoutineScheduler::IsRunning(recoveryHandle);
}

// Never ends by itself; StopRecovery ends it. At full health or while the battle is held it keeps
// ticking without healing, so it resumes within a second.
Routine RampartComponent::WaitHealthUp() {
    while (true) {
        if (Data && Data->CurrentHealth < Data->GetShowMaxHealth() && !BattleTime::IsHeld()) {
            // A recovery of 0 heals nothing; it must not count as a hit.
            float amount = Data->GetShowHealthRecovery();
            if (amount > 0.0f) HealthChange(amount, DamageType::Recover);
        }
        co_await WaitForSeconds(1.0f);
    }
}

// Either buff is enough. The isPlaying and isStopped checks keep Play and Stop from being called
// again every frame.
void RampartComponent::Update() {
    ParticleSystem* fx = buffEffect.get();
    if (!Data || !fx) return;
    auto* buffs = Buff::BuffManager::Instance();
    bool active =
        buffs->CheckBuffIsActive(BuffType::AddHealRecovery) || buffs->CheckBuffIsActive(BuffType::AddHealth);
    if (active) {
        if (!fx->isPlaying()) fx->Play();
    } else if (!fx->isStopped()) {
        fx->Stop();
    }
}
