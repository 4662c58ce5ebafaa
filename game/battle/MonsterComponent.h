#pragma once
// A monster in the battle: a pooled node of the monster table. Spawned with
// Init (by the pool) and SetAttackTarget (by the battle), it walks straight
// along x at the rampart, stops within its reach of the rampart's x and
// hits it whenever its attack animation fires "Attack", paced by its attack
// clock. Hits make it flinch (unless it is attacking or dying), show a
// floating number and squash it briefly; at 0 health it dies, and it goes
// back to its pool when the death animation fires "DieEnd".
//
// Heroes reserve the damage of arrows on their way (lockDamageValue); a
// monster whose reservations exceed its health is doomed (isReadDie) and
// chosen by no further hero. Any hit clears every reservation.
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/AnimatorInfo.h"
#include "game/battle/IAnimationInter.h"
#include "game/battle/LiveInterface.h"
#include "game/battle/MonsterAnimatorState.h"
#include "game/battle/MonsterInfo.h"
#include "game/battle/PosInterface.h"
#include "game/config/MonsterPrefabConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

#include <memory>
#include <optional>

class Image;

class MonsterComponent : public BaseConfigPool<MonsterPrefabConfigInfo>,
                         public LiveInterface,
                         public PosInterface,
                         public IAnimationInter {
public:
    static constexpr float SpawnSpread = 8.0f;  // ordinary monsters start up to this far to either side
    static constexpr float SquashScale = 0.8f;  // the hit squash
    static constexpr float SquashTime = 0.1f;   // each half of it
    static constexpr float NumberHeight = 1.5f; // floating number above the node
    static constexpr float RampartNumberHeight = 1.0f; // the rampart's damage, on the wall
    static constexpr float BarScale = 0.01f; // the health bar's canvas units to world units, before bloodParent's scale

    Ref<Node> BeAttack;                 // hit point
    Ref<Node> bloodParent;              // where the health bar sits
    Ref<ParticleSystem> BeAttackEffect; // played when hit

    std::optional<MonsterInfo> monsterInfo; // absent while pooled
    Ref<Node> BloodUI;                      // the health bar, absent while pooled
    Ref<Image> bloodProgress;               // its fill ("progress")
    Ref<Animator> animator;
    float heldAnimatorSpeed = -1.0f; // the animator's speed while the battle is held
    std::unique_ptr<AnimatorInfo<MonsterAnimatorState>> animatorInfo;
    Vector3 endTargetPos; // the target's x and y, the monster's own z
    MonsterAnimatorState lastState = MonsterAnimatorState::Idle;
    float attackDurationTime = 0.0f;
    float lockDamageValue = 0.0f;

    // Records 1 to 3 are ordinary monsters, higher ids bosses.
    bool IsBoss() const { return ConfigInfo() && ConfigInfo()->ID > 3; }
    bool isReadDie() const { return monsterInfo && lockDamageValue > monsterInfo->health; }
    // The target while it exists, else nullptr.
    LiveInterface* attackTarget() const { return targetLife ? target : nullptr; }

    void Awake() override;
    // Pool callback when the node is taken out.
    void Init(const MonsterPrefabConfigInfo* config) override;
    // Gives the monster its numbers for the wave and its target.
    void SetAttackTarget(LiveInterface* liveInterface, int wave);
    // One frame of behaviour (the battle calls it for living monsters).
    void OnUpdate();

    Vector3 BeAttackPos() const override;
    Vector3 CurrentPos() const override;
    bool IsAlive() const override { return monsterInfo && monsterInfo->health > 0.0f; }
    void HealthChange(float bloodValue, DamageType type) override;
    Component* LiveComponent() override { return this; }

    void OnModelAnimationEvent(Node* animation, const std::string& arg) override;
    void RecycleNode() override;

private:
    bool RequestState(MonsterAnimatorState state);
    MonsterAnimatorState AnimationState() const;
    void PlaceBloodUI();
    void ShowNumber(float bloodValue, DamageType type);
    // The damage this monster's strike did to the rampart, on the wall.
    void ShowRampartNumber(float damage);
    Routine HitSquash();

    LiveInterface* target = nullptr;
    Ref<Component> targetLife;
};
