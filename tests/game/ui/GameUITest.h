#pragma once
// Fixtures for the window and board tests: a fresh engine that loads the
// staged assets, and one that plays the start-up walk into the battle so the
// HUD and the merge board are shown over a real world.
#include "support/EngineFixture.h"

#include "StagedAssets.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/GameBoot.h"
#include "game/core/GameStateMgr.h"
#include "game/ui/UI.h"

#include <string>

class UIAssetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = Resources::root();
        Resources::SetRoot(StagedAssets::Root());
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot(previousRoot);
    }
    std::string previousRoot;
};

class BattleUITest : public UIAssetsTest {
protected:
    void SetUp() override {
        UIAssetsTest::SetUp();
        GameBoot::CreateFirstScene();
        for (int i = 0; i < 60 && GameStateMgr::Instance()->CurState() != GameState::Battle; ++i)
            Step();
        Step(2); // the HUD's and the board's first frames
    }
};
