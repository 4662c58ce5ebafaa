/*
 * Brings the game's singletons up in a fixed order until a battle runs, then finds, awaits and
 * alters that battle through them. No state is kept here: World looks the scenery up afresh on
 * each call, PlayWave builds on World, and WaitForWave and KeepMonstersAlive build on PlayWave.
 * While no wave is being played, KeepMonstersAlive changes nothing.
 */
#include "tests/support/ShippedBattle.h"

#include "engine/assets/SceneAssets.h"
#include "game/battle/BattlePlayWaveState.h"
#include "game/battle/BuffManager.h"
#include "game/battle/MonsterComponent.h"
#include "game/battle/WorldComponent.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameStateMgr.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIPlay.h"
#include "game/world/LoadComponent.h"
#include "game/world/WorldManager.h"

WorldComponent* ShippedBattle::Start(const Options& options, const std::function<void()>& frame,
                                     std::string& why) {
    if (!SceneAssets::Build("Battle")) {
        why = "the battle scene does not load";
        return nullptr;
    }
    GameStateMgr* states = GameStateMgr::Instance();
    states->CreateUI();
    states->CreateWorldCanvas();
    ConfigManager::Instance()->LoadConfig();
    Buff::BuffManager::Instance()->Init(Buff::BuffManager::kGameBuffs);
    WorldManager* worlds = WorldManager::Instance();
    // The wave is set before Init, so Init already runs with the chosen one.
    worlds->SetCurrentWave(options.wave);
    worlds->Init();
    states->CreatePools();
    frame(); // the pools make their copies

    for (int id = 1; id <= 8; ++id) {
        HeroInfo* hero = worlds->ClientInfo()->GetHeroInfo(id);
        hero->isUnlockData->SetValue(true);
        // With arrowLevel 0, hero 1 holds arrow 2 and hero 8 holds arrow 9.
        hero->SetArrowID(options.arrowLevel > 0 ? options.arrowLevel : 1 + id);
    }
    // The battle windows are made whether shown or not, as at start-up.
    states->CreateBattleForms();
    worlds->LoadComponent();
    if (options.screen) {
        UI* ui = UI::Instance();
        ui->ShowForm<UIEffect>();
        ui->ShowForm<UIPlay>();
    }
    worlds->StartBattle();
    states->SetCurState(GameState::Battle);
    WorldComponent* world = World();
    if (!world || !world->battleFsmSystem) {
        why = "the world's scenery did not start a battle";
        return nullptr;
    }
    return world;
}

WorldComponent* ShippedBattle::World() {
    WorldManager::LoaderRef& loader = WorldManager::Instance()->loadComponent;
    return loader ? loader->childComponent.get() : nullptr;
}

BattlePlayWaveState* ShippedBattle::PlayWave() {
    WorldComponent* world = World();
    // The cast below is unchecked; it relies on the PlayWave id being registered with a
    // BattlePlayWaveState.
    if (!world || !world->battleFsmSystem || world->battleFsmSystem->Id() != BattleState::PlayWave)
        return nullptr;
    return static_cast<BattlePlayWaveState*>(world->battleFsmSystem->GetState(BattleState::PlayWave));
}

BattlePlayWaveState* ShippedBattle::WaitForWave(const std::function<void()>& frame, int maxFrames) {
    // The test comes before each frame, so a wave already in play costs no frame.
    for (int i = 0; i < maxFrames && !PlayWave(); ++i)
        frame();
    // Asked again because the last permitted frame may have started the wave.
    return PlayWave();
}

void ShippedBattle::KeepMonstersAlive() {
    BattlePlayWaveState* play = PlayWave();
    if (!play) return;
    // The 1e8 limit also marks monsters already changed: their 1e9 fails the test, so repeated
    // calls skip them and do not refill their health.
    for (const Ref<MonsterComponent>& m : play->aliveMonsterList)
        if (m && m->monsterInfo && m->monsterInfo->maxHealth < 1e8f) {
            m->monsterInfo->maxHealth = 1e9f; // the heroes never kill them
            m->monsterInfo->health = 1e9f;
            m->monsterInfo->attack = 0.0f; // and their blows do not bring the rampart down
        }
}
