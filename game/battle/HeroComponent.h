#pragma once
// A hero on the rampart: a pooled node of the hero table bound to its
// HeroInfo. While it carries an arrow its shot clock runs; when the battle
// gives it a target it turns to it and, each time the clock passes its time
// between shots, starts its attack animation, whose "Attack" event looses a
// homing arrow at `sendArrowPos`.
//
// The battle plays alike at any step: a hero that gets a target while ready
// shoots in that frame, and an arrow loosed inside a frame has flown the
// rest of it.
//
// Target choice rolls the first shot's damage and reserves it on the
// monster, so other heroes leave a monster alone once the arrows on their
// way will kill it; later shots at the same target roll at release and
// reserve nothing.
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/AnimatorInfo.h"
#include "game/battle/DamageInfo.h"
#include "game/battle/HeroAnimatorState.h"
#include "game/battle/IAnimationInter.h"
#include "game/battle/MonsterComponent.h"
#include "game/battle/PosInterface.h"
#include "game/config/HeroConfigInfo.h"
#include "game/core/EventFunAdapter.h"
#include "game/pool/BaseConfigDataPool.h"

#include <memory>
#include <vector>

class HeroInfo;
class SendArrowComponent;

class HeroComponent : public BaseConfigDataPool<HeroConfigInfo, HeroInfo>,
                      public PosInterface,
                      public IAnimationInter {
public:
    // The attack animation plays at AttackClipRate / (seconds between shots).
    static constexpr float AttackClipRate = 1.5f;

    Ref<Node> sendArrowPos; // where arrows leave the bow
    Ref<MonsterComponent> attackTarget;
    Ref<ParticleSystem> buffEffect;  // may be absent
    Ref<ParticleSystem> EquipEffect; // played when the hero gets an arrow
    Ref<Animator> animator;
    float heldAnimatorSpeed = -1.0f; // the animator's speed while the battle is held
    std::unique_ptr<AnimatorInfo<HeroAnimatorState>> animatorInfo;
    float attackDurationTime = 0.0f; // seconds since the last shot started
    float currentAttackTime = 0.0f;  // time between shots in force
    DamageInfo onceDamageInfo;
    std::unique_ptr<EventFunAdapter<int>> adapter; // HeroArrowIDChange

    void Awake() override;
    void OnDestroy() override;
    // Pool callback: binds the record and the hero and readies it.
    void InitInfo(const HeroConfigInfo* config, HeroInfo* info) override;
    // Moves the hero to the position of `followPos`.
    void SetFollowNode(Node* followPos);
    // One frame of behaviour (the battle's play-wave state calls it).
    void OnUpdate();
    // Turns to the target and, once the shot clock has passed the time
    // between shots, starts the attack (OnUpdate ends with it).
    void TryShoot();
    // The nearest monster within reach that is not doomed, first in list
    // order on ties, with the first shot rolled and reserved on it; nullptr
    // when there is none.
    MonsterComponent* FindAttackTarget(const std::vector<Ref<MonsterComponent>>& liveInterfaceList);
    bool IsCanAttack() const { return attackDurationTime > currentAttackTime; }
    Vector3 CurrentPos() const override;
    // A flying arrow (record 1) at `sendArrowPos`.
    SendArrowComponent* CreateArrowComponent();

    void OnModelAnimationEvent(Node* animation, const std::string& arg) override;
    void RecycleNode() override;

private:
    bool RequestState(HeroAnimatorState state);
    void RollDamage();
};
