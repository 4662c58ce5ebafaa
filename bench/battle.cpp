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
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/Offscreen.h"
#include "engine/render/GL.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "game/battle/BattlePlayWaveState.h"
#include "game/battle/ProjectionComponent.h"
#include "game/battle/SendArrowComponent.h"
#include "game/battle/TextComponent.h"
#include "game/battle/WorldComponent.h"
#include "tests/support/ShippedBattle.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;

void Frames(int n) {
    HeadlessOptions options;
    options.frames = n;
    options.dt = kStep;
    HeadlessHost::Run(options);
}

// The game's start-up, from the battle scene on, then the whole wave on the
// field.
bool BuildBattle(bool withScreen, std::string& why) {
    Engine::Reset();
    Clock::SetFixed(DateTime::FromDate(2026, 3, 14, 10, 0, 0).ticks);
    Resources::SetRoot(BULWARK_TEST_ASSETS);
    Random::InitState(7);
    ShippedBattle::Options options;
    // A boss wave; BULWARK_BATTLE_WAVE picks another (110 is world 2, 210 world 3).
    const char* wave = std::getenv("BULWARK_BATTLE_WAVE");
    options.wave = wave ? std::atoi(wave) : 10;
    options.screen = withScreen;
    const auto frame = [] { Frames(1); };
    if (!ShippedBattle::Start(options, frame, why)) return false;
    // Announcement, then the whole wave on the field: the boss comes 6.5 s in.
    BattlePlayWaveState* play = ShippedBattle::WaitForWave(frame);
    if (!play) {
        why = "the wave did not start";
        return false;
    }
    for (int i = 0; i < 8 * 60; ++i) {
        Frames(1);
        ShippedBattle::KeepMonstersAlive();
    }
    if (play->aliveMonsterList.size() != 13) {
        why = "expected 13 monsters on the field, found " + std::to_string(play->aliveMonsterList.size());
        return false;
    }
    return true;
}

void Describe(benchmark::State& state) {
    WorldComponent* world = ShippedBattle::World();
    BattlePlayWaveState* play = ShippedBattle::PlayWave();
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
    // The battle is played up to the boss wave before the context is made:
    // while a context is current every frame renders, and the ten seconds of
    // play it takes would draw six hundred frames nobody looks at (minutes
    // on the software renderer, each time the benchmark is run again).
    if (!BuildBattle(state.range(0) != 0, why)) {
        state.SkipWithError(why.c_str());
        Engine::Reset();
        return;
    }
    if (!Offscreen::Init(750, 1334, &why)) {
        state.SkipWithError(("no offscreen context: " + why).c_str());
        Engine::Reset();
        return;
    }
    Frames(2);
    // The same frame is drawn again and again, so a camera drawing into a
    // texture would keep its picture. The board's camera does in play as
    // well (its arrows stand still most of the time), but the shadow
    // cameras' casters, the monsters, move every frame: their pictures are
    // dropped before each frame, so they draw as they do in a battle.
    std::vector<RenderTexture*> moving;
    for (ProjectionComponent* shadow : FindObjectsOfType<ProjectionComponent>())
        if (RenderTexture* t = shadow->mShadowRT.get()) moving.push_back(t);
    TimeRenderedFrames(state, [&moving] {
        for (RenderTexture* t : moving)
            t->passRecordKept = false;
    });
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

// Repeated: the aggregates include the median. screen:0 is the
// battle alone, screen:1 the battle with the battle screen (HUD) over it.
BENCHMARK(SimulateBattleFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("screen")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// The render cases' ratio is a budget, and the software renderer's speed
// drifts with what the machine does from one second to the next: nine
// repetitions each, which scripts/bench runs interleaved in random order
// (--benchmark_enable_random_interleaving), so a drift falls on both cases.
BENCHMARK(RenderBattleFrame)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("screen")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
