/*
 * Runs the game from its first scene through the startup states into the battle, a counted number
 * of frames at a time, and checks what each stage allows. The fixture listens for state changes
 * and then creates the scene, so the recorded list covers the walk from its first state. The waits
 * between states run on game time, so a pause holds them. The tests at the end need no scene and
 * check the sound and vibration settings, their saving and their effect on haptics.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "game/core/CoDelegator.h"
#include "game/core/EventManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateMgr.h"
#include "game/core/ResolutionManager.h"
#include "game/core/SystemManager.h"
#include "game/economy/FlyGoldMgr.h"
#include "game/save/LocalSave.h"
#include "game/services/Haptics.h"
#include "game/ui/UI.h"
#include "game/ui/Windows.h"
#include "game/battle/WorldComponent.h"
#include "game/world/ClientInfo.h"
#include "game/world/WorldManager.h"

#include <vector>

namespace {
class StartupFlowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registered before the scene exists, so the change to Loading is recorded too. The event
        // carries no argument; the handler reads the state from the manager, which must already
        // hold the new one when it emits.
        EventManager::Instance()->RegisterEvent<>(EventEnum::GameStateChange, this, [this] {
            states.push_back(GameStateMgr::Instance()->CurState());
        });
        GameBoot::CreateFirstScene();
    }
    std::vector<GameState> states;
};
} // namespace

TEST_F(StartupFlowTest, WalksEveryStateOnceInOrderWithTwoWaits) {
    Step(); // the root's first frame: Loading, up to the first wait
    EXPECT_EQ(GameStateMgr::Instance()->CurState(), GameState::Loading);
    // The first 0.1 s wait ends on the sixth frame of 1/60 s; the walk then
    // runs to LoadBattle within that frame.
    Step(5);
    // Five frames are 0.083 s, short of the 0.1 s wait; the next one completes it.
    EXPECT_EQ(GameStateMgr::Instance()->CurState(), GameState::Loading);
    Step(1);
    EXPECT_EQ(GameStateMgr::Instance()->CurState(), GameState::LoadBattle);
    // The second wait is as long as the first and is counted from the frame that entered
    // LoadBattle.
    Step(5);
    EXPECT_EQ(GameStateMgr::Instance()->CurState(), GameState::LoadBattle);
    Step(1);
    EXPECT_EQ(GameStateMgr::Instance()->CurState(), GameState::Battle);
    // The states between Loading and LoadBattle come and go inside one frame, so CurState can't
    // show them after a step. Only the list filled by the event handler can.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Loading, GameState::InitManger, GameState::LoadAsset,
                                              GameState::Login, GameState::Main, GameState::LoadBattle,
                                              GameState::Battle}));
    EXPECT_TRUE(UI::Instance()->IsShown<UIPlay>());
    EXPECT_FALSE(UI::Instance()->IsShown<UILoading>());
    EXPECT_EQ(FindObjectsOfType<WorldComponent>().size(), 1u) << "one scenery, loaded once";
    // Half a second more shows that the walk has ended and does not start again.
    Step(30);
    EXPECT_EQ(states.size(), 7u);
}

TEST_F(StartupFlowTest, NothingOfTheBattleRunsBeforeBattleButValuesFlushEveryFrame) {
    SaveIntData value("probe", 0);
    Step(2);
    value.SetValue(5);
    Step(1);
    // Reads the store and not the value object, so it proves that the frame wrote the change out
    // while startup was still under way.
    EXPECT_EQ(PlayerPrefs::GetInt("probe", 0), 5);
    EXPECT_NE(GameStateMgr::Instance()->CurState(), GameState::Battle);
    EXPECT_FALSE(FlyGold::FlyGoldMgr::Instance()->IsFly());
    // The world's update runs the base's free-arrow refill (a new game's
    // stock is below its maximum): its clock stands still until the battle.
    for (int i = 0; i < 60 && GameStateMgr::Instance()->CurState() != GameState::LoadBattle; ++i)
        Step();
    // The loop above gives up after 60 frames, so this separates a stalled startup from a failure
    // in what follows.
    ASSERT_EQ(GameStateMgr::Instance()->CurState(), GameState::LoadBattle);
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    ASSERT_NE(base, nullptr);
    // The refill clock only has a reason to run below the maximum. With a full stock the checks on
    // it would say nothing about the battle.
    ASSERT_LT(base->CurrentCount(), ClientInfo::maxCount);
    // Two frames are well inside the six-frame wait, so the game is still in LoadBattle; the
    // twenty that follow carry it into Battle.
    Step(2);
    EXPECT_EQ(base->CurrentCreateTime, 0.0f);
    Step(20);
    ASSERT_EQ(GameStateMgr::Instance()->CurState(), GameState::Battle);
    EXPECT_GT(base->CurrentCreateTime, 0.0f);
}

TEST_F(StartupFlowTest, BackgroundPausesGameTimeAndHoldsTheStartupWait) {
    std::vector<EventEnum> seen;
    // Uses the fixture's own key again. Registrations are kept per event, so this does not disturb
    // the state listener from SetUp.
    EventManager::Instance()->RegisterEvent<>(EventEnum::SwitchBackground, this, [&] { seen.push_back(EventEnum::SwitchBackground); });
    EventManager::Instance()->RegisterEvent<>(EventEnum::SwitchForeground, this, [&] { seen.push_back(EventEnum::SwitchForeground); });
    Step();
    // Takes effect inside the call: the flag and the time scale are checked before another frame
    // runs.
    Engine::SetApplicationPause(true);
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // At 1/60 s a frame this is over 3 s, far more than the 0.1 s wait, yet with a time scale of 0
    // the wait makes no progress.
    Step(200);
    EXPECT_EQ(GameStateMgr::Instance()->CurState(), GameState::Loading);
    Engine::SetApplicationPause(false);
    EXPECT_FALSE(GameManager::isPause);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The two waits need about twelve frames together, so twenty are enough to reach the battle
    // after resuming.
    Step(20);
    EXPECT_EQ(GameStateMgr::Instance()->CurState(), GameState::Battle);
    EXPECT_EQ(seen, (std::vector<EventEnum>{EventEnum::SwitchBackground, EventEnum::SwitchForeground}));
}

// A value changed after the frame's flush is in the store the moment the game
// goes to the background: a phone may end it there without another frame.
TEST_F(StartupFlowTest, GoingToTheBackgroundWritesValuesChangedSinceTheFramesFlush) {
    SaveIntData value("probe", 0);
    Step(2);
    value.SetValue(5);
    Step(1);
    // Confirms that this frame's flush is over. No step follows the change to 7, so only the pause
    // itself can have written it.
    ASSERT_EQ(PlayerPrefs::GetInt("probe", 0), 5);
    value.SetValue(7);
    Engine::SetApplicationPause(true);
    EXPECT_EQ(PlayerPrefs::GetInt("probe", 0), 7);
    Engine::SetApplicationPause(false);
}

TEST_F(StartupFlowTest, SwitchingToPauseLogsTheUnusedStateAndStillChanges) {
    LogCapture capture;
    // Logging the message does not stop the switch: the new state is in force when the call
    // returns.
    GameStateMgr::Instance()->SwitchState(GameState::Pause);
    EXPECT_EQ(GameStateMgr::Instance()->CurState(), GameState::Pause);
    EXPECT_TRUE(capture.Contains("[GameStateMgr]:位置状态:Pause 没有被使用"));
    // Switching to the same state emits no change.
    size_t before = states.size();
    GameStateMgr::Instance()->SwitchState(GameState::Pause);
    EXPECT_EQ(states.size(), before);
}

// The root keeps the screen awake, and the frame-rate watchdog is there from
// the first frame, so its clock counts from the application's start.
TEST_F(StartupFlowTest, TheScreenStaysAwakeAndTheWatchdogCountsFromTheStart) {
    Step();
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::NeverSleep);
    // Current does not create an instance, so a non-null result proves that startup made the
    // watchdog.
    ResolutionManager* watchdog = ResolutionManager::Current();
    ASSERT_NE(watchdog, nullptr) << "made with the first scene, not when the battle starts";
    // The watchdog sits on the root node itself instead of getting a node of its own.
    EXPECT_EQ(watchdog->node->name, "GameManager");
    for (int i = 0; i < 60 && GameStateMgr::Instance()->CurState() != GameState::Battle; ++i)
        Step();
    ASSERT_EQ(GameStateMgr::Instance()->CurState(), GameState::Battle);
    // Nothing in the test sets this flag, so the startup walk has switched the check on by the
    // time Battle is reached.
    EXPECT_TRUE(watchdog->isStartCheck);
    // The tolerance is three frames of 1/60 s, which leaves room for a small offset but not for a
    // clock started with the battle.
    EXPECT_NEAR(watchdog->currentTime, Time::time, 0.05f) << "game time since the start";
}

TEST_F(StartupFlowTest, RootAddsItsServicesAndSurvivesSceneLoads) {
    // No frame has run yet, so the root's services must be in place as soon as CreateFirstScene
    // returns.
    Node* root = Node::FindInScene("GameManager");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<CoDelegator>(), nullptr);
    EXPECT_EQ(root->scene(), Scene::Persistent());
}

namespace {
class SystemManagerTest : public EngineTest {};
} // namespace

TEST_F(SystemManagerTest, SettingsDefaultOnToggleAndPersist) {
    SystemManager* s = SystemManager::Instance();
    EXPECT_TRUE(s->Sound());
    EXPECT_TRUE(s->Vibration());
    // Without an argument the setter flips the setting, so two calls restore it; SetVibration
    // below is given the value to store.
    s->SetSound();
    EXPECT_FALSE(s->Sound());
    s->SetSound();
    EXPECT_TRUE(s->Sound());
    s->SetVibration(false);
    // No frame runs here, so the flush is called by hand. The fallback of -1 tells a saved 0 from
    // a key that was never written.
    LocalSave::Instance()->OnUpdate();
    EXPECT_EQ(PlayerPrefs::GetInt("isVibration", -1), 0);
}

TEST_F(SystemManagerTest, HapticsFollowTheVibrationSetting) {
    SystemManager* s = SystemManager::Instance();
    s->PlayButtonVibrate();
    s->PlayVibrate(HapticTypes::HeavyImpact);
    // A button press counts as Selection, while PlayVibrate passes on the type it is given.
    EXPECT_EQ(GameHaptics::Count(HapticTypes::Selection), 1);
    EXPECT_EQ(GameHaptics::Count(HapticTypes::HeavyImpact), 1);
    s->SetVibration(false);
    s->PlayButtonVibrate();
    s->PlayVibrate(HapticTypes::LightImpact);
    // Still 1 from the press before the setting was switched off; the light impact never reaches
    // the counter.
    EXPECT_EQ(GameHaptics::Count(HapticTypes::Selection), 1);
    EXPECT_EQ(GameHaptics::Count(HapticTypes::LightImpact), 0);
}
