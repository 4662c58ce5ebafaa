/*
 * Takes a hero from the pool to its shots. InitInfo sets the pose, the interval and the animation
 * speed; each OnUpdate advances the clock and ends in TryShoot, which only starts the animation.
 * The arrow is made later, in the "Attack" event, and "AttackEnd" asks for Idle again.
 * FindAttackTarget and that event share onceDamageInfo: the first fills it, the second spends it
 * and marks it null, so a later shot rolls anew. FindAttackTarget returns its choice without
 * storing it in attackTarget.
 */
#include "game/battle/HeroComponent.h"
#include "game/battle/BattleTime.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/battle/AnimationEvent.h"
#include "game/battle/BuffManager.h"
#include "game/battle/SendArrowComponent.h"
#include "game/config/ConfigManager.h"
#include "game/config/SendArrowConfig.h"
#include "game/core/ComTool.h"
#include "game/services/SoundManager.h"
#include "game/world/HeroInfo.h"

REGISTER_COMPONENT(HeroComponent, sendArrowPos, buffEffect, EquipEffect);

void HeroComponent::Awake() {
    BaseConfigDataPool::Awake();
    animator = GetComponentInChildren<Animator>(true);
    if (auto* relay = GetComponentInChildren<AnimationEvent>(true)) relay->sendTarget = this;
    // Only built here: InitInfo puts it on the bus and RecycleNode takes it off, so a hero in the
    // pool does not react. The event carries a hero id, and the handler answers only to its own.
    adapter = std::make_unique<EventFunAdapter<int>>(EventEnum::HeroArrowIDChange, [this](int heroID) {
        HeroInfo* hero = data();
        if (hero && hero->HeroID() == heroID)
            if (ParticleSystem* fx = EquipEffect.get()) fx->Play();
    });
    animatorInfo = std::make_unique<AnimatorInfo<HeroAnimatorState>>(animator.get(), "AnimatorState");
}

void HeroComponent::OnDestroy() {
    // The handler captures `this`, so it must not outlive the component.
    adapter.reset(); // leaves the bus
    BaseConfigDataPool::OnDestroy();
}

bool HeroComponent::RequestState(HeroAnimatorState state) {
    return animatorInfo && animatorInfo->SetAnimationState(state);
}

void HeroComponent::InitInfo(const HeroConfigInfo* config, HeroInfo* info) {
    BaseConfigDataPool::InitInfo(config, info);
    if (adapter) {
        adapter->UnRegisterEvent(); // never twice on the bus
        adapter->RegisterEvent();
    }
    Vector3 pos = transform->position();
    transform->SetRotation(ComTool::GetLookTarget(pos, pos + Vector3::right(), Vector3::forward()));
    currentAttackTime = info ? info->GetAttackTimes() : 0.0f;
    // The clip is sped up to fit the interval: 0.5 s between shots gives speed 1.5 / 0.5 = 3. An
    // interval of zero would divide by zero, so the speed is then left as it is.
    if (animatorInfo && currentAttackTime > 0.0f)
        animatorInfo->SetAnimationSpeed(HeroAnimatorState::Attack, AttackClipRate / currentAttackTime);
    RequestState(HeroAnimatorState::Idle);
}

void HeroComponent::SetFollowNode(Node* followPos) {
    if (followPos) transform->SetPosition(followPos->transform->position());
}

Vector3 HeroComponent::CurrentPos() const {
    return transform->position();
}

void HeroComponent::OnUpdate() {
    HeroInfo* hero = data();
    if (!hero || hero->ArrowID() <= 0) return;
    // Returns before the clock moves, so time spent held does not count towards the next shot.
    if (BattleTime::Hold(animator.get(), heldAnimatorSpeed)) return;
    // This runs every frame, so the effect is started or stopped only when its state differs; one
    // active buff of the four is enough to keep it playing.
    if (ParticleSystem* fx = buffEffect.get()) {
        auto* buffs = Buff::BuffManager::Instance();
        bool active = buffs->CheckBuffIsActive(BuffType::Boost) ||
                      buffs->CheckBuffIsActive(BuffType::Speed) ||
                      buffs->CheckBuffIsActive(BuffType::CriticalChance) ||
                      buffs->CheckBuffIsActive(BuffType::CriticalHitDamage);
        if (active) {
            if (!fx->isPlaying()) fx->Play();
        } else if (!fx->isStopped()) {
            fx->Stop();
        }
    }
    attackDurationTime += Time::deltaTime;
    TryShoot();
}

void HeroComponent::TryShoot() {
    HeroInfo* hero = data();
    if (!hero || hero->ArrowID() <= 0 || BattleTime::IsHeld()) return;
    MonsterComponent* target = attackTarget.get();
    if (!target || !target->monsterInfo || target->monsterInfo->health <= 0.0f) return;
    Vector3 pos = transform->position();
    Vector3 aim = target->CurrentPos();
    // Aiming at the hero's own height keeps the model upright: it turns sideways but does not
    // tilt.
    aim.y = pos.y;
    transform->SetRotation(ComTool::GetLookTarget(pos, aim, Vector3::forward()));
    if (attackDurationTime > currentAttackTime) {
        // Read afresh for each shot, so a changed attack time takes effect with the shot that
        // starts now, not in the middle of a wait.
        const float next = hero->GetAttackTimes();
        if (animatorInfo && next > 0.0f)
            animatorInfo->SetAnimationSpeed(HeroAnimatorState::Attack, AttackClipRate / next);
        // The shot starts only once the last one has played out (at a coarse
        // step its end may fall a frame late); until then the clock stays
        // full and the carried frame makes up for the wait.
        if (!RequestState(HeroAnimatorState::Attack)) return;
        // The clock is settled against the interval that has just run out, so this must come
        // before `next` replaces it.
        attackDurationTime = Time::CarryOver(attackDurationTime, currentAttackTime);
        currentAttackTime = next;
    }
}

// Fills onceDamageInfo and clears isNull, so the next release uses this roll. Without a hero the
// damage is 0.
void HeroComponent::RollDamage() {
    bool isCritical = false;
    HeroInfo* hero = data();
    onceDamageInfo.damageValue = hero ? hero->AttackTargetDamageValue(isCritical) : 0.0f;
    onceDamageInfo.isCritical = isCritical;
    onceDamageInfo.isNull = false;
}

MonsterComponent*
HeroComponent::FindAttackTarget(const std::vector<Ref<MonsterComponent>>& liveInterfaceList) {
    HeroInfo* hero = data();
    if (!hero || hero->ArrowID() < 0 || liveInterfaceList.empty()) return nullptr;
    float reach = hero->GetAttackRange();
    float x = transform->position().x;
    MonsterComponent* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<MonsterComponent>& ref : liveInterfaceList) {
        MonsterComponent* monster = ref.get();
        if (!monster || !monster->IsAlive() || monster->isReadDie()) continue;
        // Distance counts along x only; depth and height play no part. With reach 5, a hero at x =
        // -4 still takes a monster at x = 1, since only a greater distance is skipped.
        float d = Mathf::Abs(monster->CurrentPos().x - x);
        if (d > reach) continue;
        if (!best || d < bestDistance) {
            best = monster;
            bestDistance = d;
        }
    }
    if (!best) return nullptr;
    // Rolled only after a monster is chosen, so a search that finds none leaves the earlier roll
    // alone. Each successful call adds a reservation, so it is not a plain query.
    RollDamage();
    best->lockDamageValue += onceDamageInfo.damageValue;
    return best;
}

SendArrowComponent* HeroComponent::CreateArrowComponent() {
    auto* table = ConfigManager::GetConfig<SendArrowConfig>();
    SendArrowComponent* arrow = table ? table->GetNode(nullptr, 1) : nullptr;
    if (!arrow) return nullptr;
    // Without a bow node the arrow starts at the hero's own position.
    Vector3 from = sendArrowPos ? sendArrowPos->transform->position() : transform->position();
    arrow->transform->SetPosition(from);
    return arrow;
}


void HeroComponent::OnModelAnimationEvent(Node*, const std::string& arg) {
    if (arg == "Attack") {
        MonsterComponent* target = attackTarget.get();
        // The target may have died between the start of the animation and the release. No arrow
        // leaves then, and the roll stays unspent.
        if (!target || !target->IsAlive()) return;
        if (onceDamageInfo.isNull) RollDamage();
        if (SendArrowComponent* arrow = CreateArrowComponent()) {
            arrow->SetAttackTarget(target, onceDamageInfo.damageValue, onceDamageInfo.isCritical);
            SoundManager::Instance()->PlayerSoundName("Shoot");
            // The arrow left the bow when the step reached the release, so
            // it has flown the rest of the step already.
            if (Animator* a = animator.get()) arrow->Fly(a->timeSinceEvent());
        }
        // Also set when no arrow could be had: the roll counts as spent either way.
        onceDamageInfo.isNull = true;
    } else if (arg == "AttackEnd") {
        RequestState(HeroAnimatorState::Idle);
    }
}

void HeroComponent::RecycleNode() {
    if (adapter) adapter->UnRegisterEvent();
    attackTarget = nullptr;
}
