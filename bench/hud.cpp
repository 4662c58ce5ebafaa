// The battle screen's per-frame work: the HUD's refresh (buttons, board and
// hero-slot layout) and the merge board's step (anchors, create buttons,
// model checks), with a full board; and a drag move across the seats. Each
// reports its allocations per call ("allocs"): the board's step may allocate
// only its label texts, a drag move nothing.
#include "bench/support/AllocationCounter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameBoot.h"
#include "game/core/GameStateMgr.h"
#include "game/merge/ComplexControl.h"
#include "game/merge/ComplexSeatView.h"
#include "game/ui/UI.h"
#include "game/ui/UIPlay.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/WorldManager.h"
#include "tests/game/ui/StagedAssets.h"

#include <benchmark/benchmark.h>

namespace {
// A battle with every seat holding an arrow; the board and the HUD shown.
struct Battle {
    UIPlay* hud = nullptr;
    ComplexControl* board = nullptr;
    Battle() {
        Engine::Reset();
        Clock::SetFixed(DateTime::FromDate(2026, 3, 14, 10, 0, 0).ticks);
        Random::InitState(1);
        Resources::SetRoot(StagedAssets::Root());
        GameBoot::CreateFirstScene();
        for (int i = 0; i < 60 && GameStateMgr::Instance()->CurState() != GameState::Battle; ++i)
            Engine::Frame(1.0 / 60);
        ClientInfo* base = WorldManager::Instance()->GetClientInfo();
        for (int i = 0; i < ClientInfo::ComplexSeatCount; ++i)
            base->posInfoList[i]->posItemLevelData->SetValue(1 + i % 5);
        for (int i = 0; i < 3; ++i)
            Engine::Frame(1.0 / 60);
        hud = UI::Instance()->GetForm<UIPlay>(true);
        board = FindObjectOfType<ComplexControl>();
    }
    ~Battle() { Engine::Reset(); }
};
} // namespace

static void BM_HudAndBoardFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.hud || !battle.board) {
        state.SkipWithError("no battle screen");
        return;
    }
    for (int i = 0; i < 60; ++i) { // warm
        battle.hud->OnUpdate();
        battle.board->Update();
    }
    const size_t before = allocationCount;
    for (auto _ : state) {
        battle.hud->OnUpdate();
        battle.board->Update();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_HudAndBoardFrame);

static void BM_DragMoveOverTheBoard(benchmark::State& state) {
    Battle battle;
    if (!battle.board) {
        state.SkipWithError("no board");
        return;
    }
    ComplexControl* board = battle.board;
    const Vector3 from = board->ScreenPointOf(board->hecheng->GetChild(0)->node);
    const Vector3 to = board->ScreenPointOf(board->hecheng->GetChild(11)->node);
    board->OnTouchStartWithOutUI(from);
    int i = 0;
    auto move = [&] {
        float t = static_cast<float>(i++ % 64) / 63.0f;
        board->OnTouchMoveWithOutUI(from + (to - from) * t);
    };
    for (int k = 0; k < 64; ++k)
        move(); // warm
    const size_t before = allocationCount;
    for (auto _ : state)
        move();
    ReportAllocations(state, before);
    board->OnTouchEndWithOutUI(from);
}
BENCHMARK(BM_DragMoveOverTheBoard);
