// A battle in full swing, built from the game's own content (the battle
// scene, world 1's scenery, the configuration tables and their templates,
// the battle screen over it): wave 10 with its twelve monsters and its boss
// on the field, all eight heroes shooting, arrows and damage numbers in flight.
//
//   SimulateBattleFrame   one engine frame without a GPU context, as the
//                         headless host runs it, with its allocations once
//                         warmed up ("allocs")
//   RenderBattleFrame     one offscreen render of that frame at 750 x 1334
//                         (glFinish included), with its draw calls
// each with the battle screen over the field (screen:1) and without (screen:0).
//
// To keep the frame the same from one iteration to the next the monsters and
// the rampart get health that cannot run out; everything else is the game.
// Set BULWARK_BATTLE_PNG to a file name to also write the rendered picture
// (the first render run: the battle with its screen),
// and BULWARK_BATTLE_WAVE to play another boss wave (110: world 2, 210: world 3):
//   BULWARK_BATTLE_PNG=battle.png build/battle/bench/bench_battle --benchmark_filter=Render
#include "bench/support/AllocationCounter.h"
#include "bench/support/RenderBench.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneAssets.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/Offscreen.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/battle/BattlePlayWaveState.h"
#include "game/battle/BuffManager.h"
#include "game/battle/MonsterComponent.h"
#include "game/battle/SendArrowComponent.h"
#include "game/battle/TextComponent.h"
#include "game/battle/WorldComponent.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameStateMgr.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIPlay.h"
#include "game/world/LoadComponent.h"
#include "game/world/WorldManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;

WorldComponent* World() {
    WorldManager::LoaderRef& loader = WorldManager::Instance()->loadComponent;
    return loader ? loader->childComponent.get() : nullptr;
}

BattlePlayWaveState* PlayWave(WorldComponent* world) {
    if (!world || !world->battleFsmSystem || world->battleFsmSystem->Id() != BattleState::PlayWave)
        return nullptr;
    return static_cast<BattlePlayWaveState*>(world->battleFsmSystem->GetState(BattleState::PlayWave));
}

void Frames(int n) {
    HeadlessOptions options;
    options.frames = n;
    options.dt = kStep;
    HeadlessHost::Run(options);
}

// The game's start-up, from the battle scene on: tables, managers, pools,
// the world's scenery, the battle started.
bool BuildBattle(bool withScreen, std::string& why) {
    Engine::Reset();
    Clock::SetFixed(DateTime::FromDate(2026, 3, 14, 10, 0, 0).ticks);
    Resources::SetRoot(BULWARK_TEST_ASSETS);
    Random::InitState(7);
    if (!SceneAssets::Build("Battle")) {
        why = "the battle scene does not load";
        return false;
    }
    GameStateMgr* states = GameStateMgr::Instance();
    states->CreateUI();
    states->CreateWorldCanvas();
    ConfigManager::Instance()->LoadConfig();
    Buff::BuffManager::Instance()->Init(Buff::BuffManager::kGameBuffs);
    WorldManager* worlds = WorldManager::Instance();
    // A boss wave; BULWARK_BATTLE_WAVE picks another (110 is world 2, 210 world 3).
    const char* wave = std::getenv("BULWARK_BATTLE_WAVE");
    worlds->SetCurrentWave(wave ? std::atoi(wave) : 10);
    worlds->Init();
    states->CreatePools();
    Frames(1); // the pools make their copies

    ClientInfo* base = worlds->ClientInfo();
    for (int id = 1; id <= 8; ++id) {
        HeroInfo* hero = base->GetHeroInfo(id);
        hero->isUnlockData->SetValue(true);
        hero->SetArrowID(1 + id);
    }
    // The battle windows are made whether shown or not, as at start-up.
    states->CreateBattleForms();
    worlds->LoadComponent();
    if (withScreen) {
        // The battle screen over the field, as the start-up shows it.
        UI* ui = UI::Instance();
        ui->ShowForm<UIEffect>();
        ui->ShowForm<UIPlay>();
    }
    worlds->StartBattle();
    states->SetCurState(GameState::Battle);
    WorldComponent* world = World();
    if (!world || !world->battleFsmSystem) {
        why = "world 1's scenery did not start a battle";
        return false;
    }
    // Announcement, then the whole wave on the field: the boss comes 6.5 s in.
    for (int i = 0; i < 600 && !PlayWave(world); ++i)
        Frames(1);
    BattlePlayWaveState* play = PlayWave(world);
    if (!play) {
        why = "the wave did not start";
        return false;
    }
    for (int i = 0; i < 8 * 60; ++i) {
        Frames(1);
        for (const Ref<MonsterComponent>& m : play->aliveMonsterList)
            if (m && m->monsterInfo && m->monsterInfo->maxHealth < 1e8f) {
                m->monsterInfo->maxHealth = 1e9f; // the heroes never kill them
                m->monsterInfo->health = 1e9f;
                m->monsterInfo->attack = 0.0f; // and their blows do not bring the rampart down
            }
    }
    if (play->aliveMonsterList.size() != 13) {
        why = "expected 13 monsters on the field, found " + std::to_string(play->aliveMonsterList.size());
        return false;
    }
    return true;
}

void Describe(benchmark::State& state) {
    WorldComponent* world = World();
    BattlePlayWaveState* play = PlayWave(world);
    state.counters["monsters"] = play ? static_cast<double>(play->aliveMonsterList.size()) : 0.0;
    state.counters["heroes"] = world ? static_cast<double>(world->HeroSystem->heroComponentDict.size()) : 0.0;
    state.counters["arrows"] = static_cast<double>(FindObjectsOfType<SendArrowComponent>().size());
    state.counters["numbers"] = static_cast<double>(FindObjectsOfType<TextComponent>().size());
}

void SimulateBattleFrame(benchmark::State& state) {
    std::string why;
    if (!BuildBattle(state.range(0) != 0, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    HeadlessOptions oneFrame;
    oneFrame.frames = 1;
    oneFrame.dt = kStep;
    // Ten more seconds first: the pools, the routines' frames, the sounds and
    // the clips bound at first use reach the size the battle keeps, so what is
    // counted is what a frame allocates once warmed up.
    Frames(600);
    const size_t before = allocationCount;
    for (auto _ : state)
        HeadlessHost::Run(oneFrame);
    ReportAllocations(state, before);
    Describe(state);
    Engine::Reset();
}

void RenderBattleFrame(benchmark::State& state) {
    std::string why;
    if (!Offscreen::Init(750, 1334, &why)) {
        state.SkipWithError(("no offscreen context: " + why).c_str());
        return;
    }
    if (!BuildBattle(state.range(0) != 0, why)) {
        state.SkipWithError(why.c_str());
        Offscreen::Shutdown();
        return;
    }
    Frames(2);
    TimeRenderedFrames(state);
    ReportRenderStats(state);
    Describe(state);
    static bool written = false;
    if (const char* png = std::getenv("BULWARK_BATTLE_PNG"); png && !written) {
        written = true;
        std::vector<Color32> pixels;
        std::string error;
        if (!Offscreen::ReadPixels(pixels) || !Screenshot::WritePng(png, 750, 1334, pixels, &error))
            std::fprintf(stderr, "battle: cannot write %s: %s\n", png, error.c_str());
    }
    Engine::Reset();
    Offscreen::Shutdown();
}

} // namespace

// Five repetitions: the aggregates include the median. screen:0 is the
// battle alone, screen:1 the battle with the battle screen (HUD) over it.
BENCHMARK(SimulateBattleFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("screen")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(RenderBattleFrame)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("screen")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
