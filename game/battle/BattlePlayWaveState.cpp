/*
 * Runs the fight of one wave from two lists, the ids still to spawn and the monsters spawned.
 * Entering refills the first, empties the second and starts listening for taps; each update then
 * spawns at most one monster, updates or removes the others and lets the heroes aim at those left.
 * When both lists are empty the wave is won. Taps arrive through the event adapter and only deal
 * damage, leaving removal and payment to OnUpdateState.
 */
#include "game/battle/BattlePlayWaveState.h"
#include "game/battle/BattleTime.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleFsmSystem.h"
#include "game/battle/WorldComponent.h"
#include "game/config/ConfigManager.h"
#include "game/config/MonsterPrefabConfig.h"
#include "game/core/ComTool.h"
#include "game/core/SystemManager.h"
#include "game/guide/TouchGuideManager.h"
#include "game/pool/NodePoolManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIBossBar.h"
#include "game/ui/UIPlay.h"
#include "game/world/WorldManager.h"

BattlePlayWaveState::BattlePlayWaveState(BattleFsmSystem* machine)
    : BaseStateMachine(BattleState::PlayWave, machine) {
    // The callback captures this, so the adapter must not outlive the state, which owns it.
    // Creating it here does not yet listen; OnEnterState registers it.
    eventFunAdapter = std::make_unique<EventFunAdapter<Vector3>>(EventEnum::TouchStartWithOutUI,
                                                                 [this](Vector3 p) { OnTouchStart(p); });
    waveMonsterIDList.reserve(16);
    aliveMonsterList.reserve(16);
}

void BattlePlayWaveState::OnEnterState() {
    WorldComponent* world = fsm->worldComponent;
    aliveMonsterList.clear();
    if (world && world->MonsterSystem) world->MonsterSystem->Clear();
    waveMonsterIDList.clear();
    // With 0.02 s carried over, the first monster spawns after another 0.48 s.
    currentTime = fsm->carriedTime();
    if (fsm->worldInfo) {
        std::vector<int> list = fsm->worldInfo->GetCurrentWaveMonsterIDList();
        waveMonsterIDList.assign(list.begin(), list.end());
    }
    eventFunAdapter->UnRegisterEvent(); // never twice on the bus
    eventFunAdapter->RegisterEvent();
    if (world && world->rampart) world->rampart->StartRecovery();
}

// Taps count only while the wave is fought. The lists and the clock can stay as they are, since
// entering resets them.
void BattlePlayWaveState::OnExitState() {
    eventFunAdapter->UnRegisterEvent();
}

// Needs a non-empty waveMonsterIDList. The id is taken off before the lookup, so one that yields
// no monster is skipped and cannot hold up the wave.
void BattlePlayWaveState::SpawnNext() {
    int id = waveMonsterIDList.front();
    waveMonsterIDList.erase(waveMonsterIDList.begin());
    WorldComponent* world = fsm->worldComponent;
    auto* table = ConfigManager::GetConfig<MonsterPrefabConfig>();
    MonsterComponent* monster = table ? table->GetNode(nullptr, id) : nullptr;
    if (!monster) return;
    monster->SetAttackTarget(world ? world->rampart.get() : nullptr, WorldManager::Instance()->CurrentWave());
    aliveMonsterList.emplace_back(monster);
    if (monster->IsBoss())
        if (UIPlay* hud = UI::Instance()->GetForm<UIPlay>(true); hud && hud->bossBar) hud->bossBar->SetBoss(monster);
}

void BattlePlayWaveState::OnUpdateState() {
    WorldComponent* world = fsm->worldComponent;
    RampartComponent* rampart = world ? world->rampart.get() : nullptr;
    // A missing world, rampart or rampart data counts as a fallen base, and the code below relies
    // on this check for a non-null world.
    if (!rampart || !rampart->Data || rampart->Data->CurrentHealth <= 0.0f) {
        fsm->TransferState(BattleState::End);
        return;
    }
    // Catches a wave that had nothing to spawn from the start; otherwise the same test at the end
    // of the update finds the win first.
    if (waveMonsterIDList.empty() && aliveMonsterList.empty()) {
        fsm->TransferState(BattleState::NextWave);
        return;
    }
    currentTime += BattleTime::DeltaTime();
    if (currentTime >= generalMonsterTimes) {
        // Subtracting keeps the remainder, so spawns do not drift: a clock at 0.52 goes on from
        // 0.02. After a long frame, 1.2 leaves 0.7 and the next monster follows one update later.
        currentTime -= generalMonsterTimes;
        if (!waveMonsterIDList.empty()) SpawnNext();
    }
    // Backwards, so that erasing an entry shifts only those already visited. The index is signed
    // because the loop ends at -1.
    for (int i = static_cast<int>(aliveMonsterList.size()) - 1; i >= 0; --i) {
        MonsterComponent* monster = aliveMonsterList[static_cast<size_t>(i)].get();
        if (monster && monster->IsAlive()) {
            monster->OnUpdate();
            continue;
        }
        // Erased before PayFor, which recognises the wave's last kill by both lists being empty.
        aliveMonsterList.erase(aliveMonsterList.begin() + i);
        if (monster) PayFor(monster);
    }
    if (world->HeroSystem) {
        for (auto& [id, ref] : world->HeroSystem->heroComponentDict) {
            HeroComponent* hero = ref.get();
            if (!hero) continue;
            hero->OnUpdate();
            MonsterComponent* target = hero->attackTarget.get();
            // Runs after the dead have left the list. A hero with a living target keeps it, and
            // one that cannot attack yet does not search.
            if ((!target || !target->IsAlive()) && hero->IsCanAttack()) {
                hero->attackTarget = hero->FindAttackTarget(aliveMonsterList);
                // Ready and aimed: the shot starts now, not at the next update.
                if (hero->attackTarget) hero->TryShoot();
            }
        }
    }
    // The kill that empties the wave ends it in this frame, not the next.
    if (waveMonsterIDList.empty() && aliveMonsterList.empty()) fsm->TransferState(BattleState::NextWave);
}

void BattlePlayWaveState::PayFor(MonsterComponent* monster) {
    ClientInfo* client = WorldManager::Instance()->ClientInfo();
    float gold = monster->monsterInfo ? monster->monsterInfo->gold : 0.0f;
    // An unlocked gold hero raises the reward by its skill value: 10 gold at 0.5 becomes 15.
    if (HeroInfo* goldHero = client ? client->GetHeroInfoBySkill(SkillType::AddGold) : nullptr;
        goldHero && goldHero->IsUnlock())
        gold *= 1.0f + goldHero->GetSkillValue();
    Camera* cam = Camera::main();
    Vector3 p = cam ? cam->WorldToScreenPoint(monster->CurrentPos()) : Vector3::zero();
    UIPlay* hud = UI::Instance()->GetForm<UIPlay>(true);
    // The last kill shows its own gold and the wave's reward as one sum, and returns before the
    // diamond roll.
    if (aliveMonsterList.empty() && waveMonsterIDList.empty()) {
        if (hud)
            hud->ShowWaveGoldEffect(p, WorldManager::Instance()->GetWaveRewardGold() +
                                           static_cast<double>(gold));
        return;
    }
    if (hud) hud->ShowGetGoldEffect(p, static_cast<double>(gold));
    HeroInfo* diamondHero = client ? client->GetHeroInfoBySkill(SkillType::AddDiamond) : nullptr;
    // The skill value is the chance per kill, so 0 never pays a diamond.
    if (diamondHero && diamondHero->IsUnlock() && Random::value() < diamondHero->GetSkillValue())
        if (int diamond = Random::Range(1, 4); hud) hud->ShowGetDiamondEffect(p, diamond);
}

void BattlePlayWaveState::OnTouchStart(Vector3) {
    MonsterComponent* nearest = nullptr;
    float best = 0.0f;
    for (const Ref<MonsterComponent>& ref : aliveMonsterList) {
        MonsterComponent* monster = ref.get();
        // A monster killed since the last update is on its way out of the list.
        if (!monster || !monster->IsAlive()) continue;
        // Only the horizontal distance to the monster's own goal counts. On a tie the strict
        // comparison below keeps the one that spawned earlier.
        float d = Mathf::Abs(monster->CurrentPos().x - monster->endTargetPos.x);
        if (!nearest || d < best) {
            nearest = monster;
            best = d;
        }
    }
    if (!nearest) return;
    Vector3 hit = nearest->BeAttackPos();
    if (Node* effect = NodePoolManager::Instance()->GetNode(PoolType::ShowEffect)) {
        effect->transform->SetPosition(hit);
        Vector3 up = Camera::main() ? Camera::main()->transform->up() : Vector3::up();
        effect->transform->SetRotation(ComTool::GetLookTarget(hit, hit + up, Vector3::forward()));
    }
    ClientInfo* client = WorldManager::Instance()->ClientInfo();
    float d = client ? client->GetTouchDamageValue() : 0.0f;
    // Without touch damage the tap still shows its effect, but there is no vibration, guide
    // progress or hit.
    if (!(d > 0.0f)) return;
    if (TouchGuideManager* guide = WorldManager::Instance()->touchGuideManager();
        guide && guide->CurrentGuideType() == TouchGuideType::TouchPlayMonster && !guide->IsCurrentComplete()) {
        guide->currentTime = 0.0f;
        guide->CompleteGuide(TouchGuideType::TouchPlayMonster);
    }
    SystemManager::Instance()->PlayVibrate(HapticTypes::LightImpact);
    // A monster killed here stays in aliveMonsterList until the next OnUpdateState removes it and
    // pays for it.
    nearest->HealthChange(-d, DamageType::Normal);
}
