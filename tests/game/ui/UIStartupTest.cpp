// The start-up walk with the real windows and content: the HUD is shown with
// everything it needs, and nothing complains on the way.
#include "GameUITest.h"

#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "game/battle/FollowCamera.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIPlay.h"
#include "game/ui/WorldCanvas.h"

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

// The world's labels (health bars, damage numbers) are drawn by a camera of
// their own that follows the main camera and clears depth first, so nothing
// of the 3D scene hides them; the main camera leaves the "UI" layer to it.
TEST_F(BattleUITest, TheWorldCanvasHasAUIWorldCameraThatFollowsTheMainCamera) {
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    WorldCanvas* world = WorldCanvas::Current();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->node->name, "worldCanvas");
    Camera* uiWorld = world->ShowCamera.get();
    ASSERT_NE(uiWorld, nullptr);
    EXPECT_EQ(world->ShowCanvas->worldCamera.get(), uiWorld);
    EXPECT_EQ(uiWorld->node->name, "uiWorldCamera");
    EXPECT_EQ(uiWorld->node->parentNode(), main->node);
    EXPECT_EQ(uiWorld->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(uiWorld->depth, 0.0f);
    const int ui = LayerMask::GetMask({"UI"});
    EXPECT_EQ(uiWorld->cullingMask, ui);
    EXPECT_EQ(main->cullingMask & ui, 0);
    EXPECT_NE(main->cullingMask, 0);
    ASSERT_NE(uiWorld->node->GetComponent<FollowCamera>(), nullptr);

    // It follows the main camera's lens and place, frame by frame.
    main->fieldOfView = 35.0f;
    main->transform->SetPositionAndRotation(Vector3(3, 4, 5), Quaternion::Euler(10, 20, 0));
    Step();
    EXPECT_FLOAT_EQ(uiWorld->fieldOfView, 35.0f);
    EXPECT_LT(Vector3::Distance(uiWorld->transform->position(), Vector3(3, 4, 5)), 1e-4f);
    EXPECT_EQ(uiWorld->orthographic, main->orthographic);
    EXPECT_FLOAT_EQ(uiWorld->farClipPlane, main->farClipPlane);

    GameStateMgr::Instance()->CloseSceneCameraRenderer();
    EXPECT_EQ(main->cullingMask, 0);
    EXPECT_EQ(uiWorld->cullingMask, 0);
    GameStateMgr::Instance()->OpenSceneCameraRenderer();
    EXPECT_EQ(uiWorld->cullingMask, ui);
}
