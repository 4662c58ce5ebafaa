// The start-up walk with the real windows and content: the HUD is shown with
// everything it needs, and nothing complains on the way.
#include "GameUITest.h"

#include "game/ui/UILoading.h"
#include "game/ui/UIPlay.h"

TEST_F(UIAssetsTest, StartUpShowsTheHudWithoutAComplaint) {
    LogCapture log;
    GameBoot::CreateFirstScene();
    for (int i = 0; i < 60 && GameStateMgr::Instance()->CurState() != GameState::Battle; ++i)
        Step();
    Step(3);
    ASSERT_EQ(GameStateMgr::Instance()->CurState(), GameState::Battle);
    EXPECT_TRUE(UI::Instance()->IsShown<UIPlay>());
    EXPECT_FALSE(UI::Instance()->IsShown<UILoading>());
    for (const auto& e : log.entries())
        EXPECT_NE(e.type, LogType::Error) << e.text;
}
