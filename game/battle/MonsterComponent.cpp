/*
 * Runs a pooled monster from spawn to death. Init places it and fetches a health bar;
 * SetAttackTarget must follow before the first OnUpdate, because it creates monsterInfo, and
 * without that OnUpdate asks for the Die state. OnUpdate walks to endTargetPos and starts attacks,
 * while the damage is dealt in the clip's "Attack" event. HealthChange takes the hits, and
 * "DieEnd" hands the node back to its table.
 */
#include "game/battle/MonsterComponent.h"
#include "game/battle/BattleTime.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/anim/BuiltInCurve.h"
#include "game/battle/AnimationEvent.h"
#include "game/battle/TextComponent.h"
#include "game/config/ConfigManager.h"
#include "game/config/MonsterPrefabConfig.h"
#include "game/core/BigNumber.h"
#include "game/core/ComTool.h"
#include "game/pool/NodePoolManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/WorldCanvas.h"

#include <cmath>

REGISTER_COMPONENT(MonsterComponent, BeAttack, bloodParent, BeAttackEffect);

void MonsterComponent::Awake() {
    BaseConfigPool::Awake();
    animator = GetComponentInChildren<Animator>(true);
    animatorInfo = std::make_unique<AnimatorInfo<MonsterAnimatorState>>(animator.get(), "AnimatorState");
    if (auto* relay = GetComponentInChildren<AnimationEvent>(true)) relay->sendTarget = this;
}

// False means the state was not taken, or there is no animator info; OnUpdate relies on this
// before it resets the attack clock.
bool MonsterComponent::RequestState(MonsterAnimatorState state) {
    return animatorInfo && animatorInfo->SetAnimationState(state);
}

MonsterAnimatorState MonsterComponent::AnimationState() const {
    return animatorInfo ? animatorInfo->AnimationState() : MonsterAnimatorState::Idle;
}

void MonsterComponent::Init(const MonsterPrefabConfigInfo* config) {
    BaseConfigPool::Init(config);
    // Records with an ID below 4 are scattered along z, so they do not all start on one spot;
    // others start at the parent's origin.
    if (config && config->ID < 4)
        transform->localPosition = Vector3(0.0f, 0.0f, Random::Range(-SpawnSpread, SpawnSpread));
    else
        transform->localPosition = Vector3::zero();
    // A bar is fetched only when none is held. Without a table, pool or free node the monster goes
    // without one, which is why each later use tests for it.
    if (!BloodUI) {
        auto* table = ConfigManager::GetConfig<MonsterPrefabConfig>();
        BasePoolComponent* pool = table ? table->monsterProgressPool.get() : nullptr;
        if (Node* bar = pool ? pool->GetNode() : nullptr) {
            BloodUI = bar;
            PlaceBloodUI();
            Node* fill = bar->Find("progress");
            bloodProgress = fill ? fill->GetComponent<Image>() : nullptr;
            // Templates cannot name an Image's own "type" (the key names the
            // component), so the fill is made a left-to-right fill here.
            if (Image* image = bloodProgress.get(); image && image->type != Image::Type::Filled) {
                image->type = Image::Type::Filled;
                image->fillMethod = Image::FillMethod::Horizontal;
                image->fillOrigin = static_cast<int>(Image::OriginHorizontal::Left);
            }
        }
    }
    if (Node* bar = BloodUI.get()) {
        // The bars share one pool: each monster sizes its own by the scale
        // of its `bloodParent` (a boss carries a longer, thicker bar).
        Vector3 s = bloodParent ? bloodParent->transform->localScale : Vector3::one();
        bar->transform->localScale = Vector3(s.x, s.y, 1.0f) * BarScale;
    }
    // A bar from the shared pool may still show the level of the monster that had it before.
    if (Image* fill = bloodProgress.get()) fill->fillAmount = 1.0f;
    RequestState(MonsterAnimatorState::Idle);
}

void MonsterComponent::SetAttackTarget(LiveInterface* liveInterface, int wave) {
    // Replaces the old values, so each call starts the monster with fresh ones for its wave.
    monsterInfo.emplace(wave, IsBoss());
    target = liveInterface;
    // The component is kept beside the interface so that a destroyed target can be noticed.
    targetLife = liveInterface ? liveInterface->LiveComponent() : nullptr;
    Vector3 pos = transform->position();
    if (auto* posTarget = dynamic_cast<PosInterface*>(liveInterface)) {
        Vector3 goal = posTarget->CurrentPos();
        // Keeping its own z makes each monster walk straight down its lane: from (10, 0, 1.5)
        // towards a target at (-5, 0, 0) the goal is (-5, 0, 1.5).
        endTargetPos = Vector3(goal.x, goal.y, pos.z);
    } else {
        // With no position to go to, the goal is where it stands, so it does not walk.
        endTargetPos = pos;
    }
    transform->SetRotation(ComTool::GetLookTarget(pos, endTargetPos, Vector3::forward()));
}

Vector3 MonsterComponent::BeAttackPos() const {
    return BeAttack ? BeAttack->transform->position() : transform->position();
}

Vector3 MonsterComponent::CurrentPos() const {
    return transform->position();
}

// The bar is moved by hand, so this has to be called after each step the monster takes.
void MonsterComponent::PlaceBloodUI() {
    Node* bar = BloodUI.get();
    if (!bar) return;
    Vector3 at = bloodParent ? bloodParent->transform->position() : transform->position();
    bar->transform->SetPosition(at);
}

void MonsterComponent::OnUpdate() {
    // Tested before the hold, so a dead monster loses its bar and is sent to Die even while the
    // battle is held.
    if (!monsterInfo || monsterInfo->health <= 0.0f) {
        if (Node* bar = BloodUI.get()) bar->SetActive(false);
        RequestState(MonsterAnimatorState::Die);
        return;
    }
    if (BattleTime::Hold(animator.get(), heldAnimatorSpeed)) return;
    // The clock also runs on the way. A monster with attackTimes 2 that has walked for 5 s can
    // strike in the first frame it is in range.
    attackDurationTime += Time::deltaTime;
    if (Node* bar = BloodUI.get()) {
        if (!bar->activeSelf()) bar->SetActive(true);
        // Taking the camera's own forward direction keeps the bar parallel to the screen wherever
        // the monster stands.
        if (Camera* cam = Camera::main())
            bar->transform->SetRotation(Quaternion::LookRotation(cam->transform->forward()));
    }
    Vector3 pos = transform->position();
    // Measured along x only. With range 2 and the goal at x = -5, a monster at -3.5 stops and
    // strikes, while one at -2.5 walks on.
    if (monsterInfo->attackRange >= Mathf::Abs(pos.x - endTargetPos.x)) {
        // The clock is reset only when the Attack state is taken; a refused request is tried again
        // next frame.
        if (attackDurationTime > monsterInfo->attackTimes && RequestState(MonsterAnimatorState::Attack))
            attackDurationTime = Time::CarryOver(attackDurationTime, monsterInfo->attackTimes);
        return;
    }
    // A monster that is hit keeps moving, but Walk is not requested, as that would cut its Damage
    // animation short.
    if (AnimationState() != MonsterAnimatorState::Damage) RequestState(MonsterAnimatorState::Walk);
    transform->SetPosition(Vector3::MoveTowards(pos, endTargetPos, monsterInfo->moveSpeed * Time::deltaTime));
    PlaceBloodUI();
}

void MonsterComponent::HealthChange(float bloodValue, DamageType type) {
    if (!monsterInfo) return;
    lockDamageValue -= bloodValue;
    // Clamped at both ends: 30 health hit for 50 becomes 0, and 90 of 100 healed by 20 becomes
    // 100.
    monsterInfo->health = Mathf::Clamp(monsterInfo->health + bloodValue, 0.0f, monsterInfo->maxHealth);
    if (Image* fill = bloodProgress.get())
        fill->fillAmount =
            monsterInfo->maxHealth > 0.0f ? monsterInfo->health / monsterInfo->maxHealth : 0.0f;
    // Healing, or a change of zero, ends here: the bar is updated, but there is no number, squash
    // or sound.
    if (bloodValue >= 0.0f) return;
    lockDamageValue = 0.0f;
    ShowNumber(bloodValue, type);
    // Two squashes at once would both write the scale, so the running one is stopped first. This
    // ends every other routine of the component too.
    StopAllRoutines();
    if (isActiveAndEnabled()) StartRoutine(HitSquash(), "HitSquash");
    SoundManager::Instance()->PlayerSoundName(monsterInfo->health > 0.0f ? "Hit" : "MonsterDie");
    if (monsterInfo->health > 0.0f) {
        MonsterAnimatorState state = AnimationState();
        // A hit does not break off an attack, whose damage depends on the clip reaching its event.
        // It does not restart Damage either, so lastState keeps the state from before the first
        // hit and not Damage itself.
        if (state != MonsterAnimatorState::Die && state != MonsterAnimatorState::Attack &&
            state != MonsterAnimatorState::Damage) {
            lastState = state;
            RequestState(MonsterAnimatorState::Damage);
        }
    } else {
        RequestState(MonsterAnimatorState::Die);
        if (Node* bar = BloodUI.get()) bar->SetActive(false);
    }
}

void MonsterComponent::ShowNumber(float bloodValue, DamageType type) {
    // The world canvas is a single instance that lives for the whole run.
    ::WorldCanvas* world = ::WorldCanvas::Current();
    auto* number = NodePoolManager::Instance()->GetNode<TextComponent>(PoolType::TextAnimation,
                                                                         world ? world->transform : nullptr);
    if (!number) return;
    // The value is negative here, so floor moves it away from zero: -12.3 becomes -13.
    if (Text* text = number->lb.get())
        text->text = MathSelf::BigNumber(std::floor(static_cast<double>(bloodValue))).ToString();
    number->ShowMove(TextComponent::Spread(transform->position() + transform->up() * NumberHeight), type);
}

void MonsterComponent::ShowRampartNumber(float damage) {
    ::WorldCanvas* world = ::WorldCanvas::Current();
    auto* number = NodePoolManager::Instance()->GetNode<TextComponent>(PoolType::TextAnimation,
                                                                         world ? world->transform : nullptr);
    if (!number) return;
    // The damage is positive here, so floor drops the fraction, 12.3 to 12, and the minus sign is
    // added by hand.
    if (Text* text = number->lb.get())
        text->text = "-" + MathSelf::BigNumber(std::floor(static_cast<double>(damage))).ToString();
    // On the wall where this monster strikes, lower than the monsters' numbers.
    Vector3 p = transform->position();
    Vector3 onWall(endTargetPos.x, p.y + RampartNumberHeight, p.z);
    number->ShowRampartMove(TextComponent::Spread(onWall));
}

// 1 -> 0.8 over the first 0.1 s, 0.8 -> 1 over the next, linear.
Routine MonsterComponent::HitSquash() {
    if (ParticleSystem* fx = BeAttackEffect.get()) fx->Play();
    const ICurve& linear = BuiltInCurve::GetCurve(EaseCurve::Linear);
    float t = 0.0f;
    while (true) {
        t += Time::deltaTime;
        // At t = 0.05 the scale is 0.9 on the way down, at 0.15 it is 0.9 on the way up. The clamp
        // makes a long frame that passes 0.2 end at exactly 1.
        float s = t < SquashTime
                      ? Mathf::LerpUnclamped(1.0f, SquashScale, linear.Evaluate(t / SquashTime))
                      : Mathf::LerpUnclamped(SquashScale, 1.0f,
                                             linear.Evaluate(Mathf::Clamp01(t / SquashTime - 1.0f)));
        transform->localScale = Vector3(s, s, s);
        // Tested after the scale is written, so the last pass leaves the model at full size.
        if (t >= 2.0f * SquashTime) break;
        co_await NextFrame();
    }
}

void MonsterComponent::OnModelAnimationEvent(Node*, const std::string& arg) {
    if (arg == "Attack") {
        // A monster killed during its swing deals no damage. The sign is turned for HealthChange:
        // an attack of 10 goes out as -10.
        if (IsAlive())
            if (LiveInterface* t = attackTarget()) {
                t->HealthChange(-monsterInfo->attack, DamageType::Normal);
                ShowRampartNumber(monsterInfo->attack);
            }
    } else if (arg == "AttackEnd") {
        // Back in Idle, the monster waits for OnUpdate to choose the next walk or attack; a dead
        // one is left in its state.
        if (IsAlive()) RequestState(MonsterAnimatorState::Idle);
    } else if (arg == "DamageEnd") {
        if (IsAlive()) {
            Log("AnimationState:{0}", EnumName(AnimationState()));
            // If another state has taken over since the hit, it is not overridden.
            if (AnimationState() == MonsterAnimatorState::Damage) RequestState(lastState);
        }
    } else if (arg == "DieEnd") {
        if (Node* effect = NodePoolManager::Instance()->GetNode(PoolType::ComplexEffect)) {
            effect->transform->localScale = Vector3(2.0f, 2.0f, 2.0f);
            effect->transform->SetPosition(transform->position() + Vector3(0.0f, 0.2f, 0.0f));
        }
        // Comes last, because the effect above still needs the monster's position and the node
        // goes back to the pool here.
        if (auto* table = ConfigManager::GetConfig<MonsterPrefabConfig>()) table->RecycleNode(node);
    }
}

void MonsterComponent::RecycleNode() {
    lockDamageValue = 0.0f;
    // Stopped before the scale is reset below; a squash still running would shrink the node again.
    StopAllRoutines();
    if (Node* bar = BloodUI.get()) {
        auto* table = ConfigManager::GetConfig<MonsterPrefabConfig>();
        if (BasePoolComponent* pool = table ? table->monsterProgressPool.get() : nullptr)
            pool->RecycleNode(bar);
    }
    // Forgotten once returned, as another monster may be given the same bar; the empty reference
    // also makes the next Init fetch a new one.
    BloodUI = nullptr;
    bloodProgress = nullptr;
    transform->localScale = Vector3::one();
    // Leaves the monster without values until the next SetAttackTarget, and HealthChange ignores
    // hits until then.
    monsterInfo.reset();
    attackDurationTime = 0.0f;
    target = nullptr;
    targetLife = nullptr;
}
