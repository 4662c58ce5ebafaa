/*
 * Plays injected mouse, touch, wheel and key input frame by frame and checks what the input
 * components make of it. The fixture puts a UI panel under half the screen and registers listeners
 * that append to one shared list, so a gesture test injects, steps a frame and finally compares
 * the whole list, order included. Input takes effect only in the next Step, which is why the steps
 * between injections matter. The idle clock, key callbacks and button haptics are checked through
 * counters instead.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/SystemManager.h"
#include "game/economy/AdManager.h"
#include "game/input/AutoAddListenerButton.h"
#include "game/input/KeyboardEventManager.h"
#include "game/input/TouchScreen.h"
#include "game/services/Haptics.h"

#include <string>
#include <vector>

namespace {
// A screen of 750 x 1334 whose lower half (y < 667) is a UI panel.
class TouchScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Node* es = Node::Create("EventSystem");
        es->AddComponent<EventSystem>();
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        panel = Node::Create("Panel", canvas->transform);
        auto* rt = panel->AddComponent<RectTransform>();
        // The anchors span the full width and the lower half, and a zero sizeDelta adds nothing to
        // them: 1334 * 0.5 = 667 is the panel's top edge.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0.5f};
        rt->sizeDelta = {0, 0};
        panel->AddComponent<Image>();
        touch = Node::Create("Input")->AddComponent<TouchScreen>();
        for (EventEnum e : {EventEnum::TouchStart, EventEnum::TouchMove, EventEnum::TouchEnd,
                            EventEnum::TouchStartWithOutUI, EventEnum::TouchMoveWithOutUI,
                            EventEnum::TouchEndWithOutUI}) {
            // The event is captured by value, so each listener records its own event after the
            // loop has moved on.
            EventManager::Instance()->RegisterEvent<Vector3>(e, this, [this, e](Vector3) { seen.push_back(e); });
        }
        for (EventEnum e : {EventEnum::ShrinkScreen, EventEnum::EnlargeScreen})
            EventManager::Instance()->RegisterEvent<>(e, this, [this, e] { seen.push_back(e); });
        Step();
    }
    Node* panel = nullptr;
    TouchScreen* touch = nullptr;
    // Events in order of arrival. Nothing clears the list, so an expected list covers the test
    // from its first input.
    std::vector<EventEnum> seen;
    // Both points share x = 375, so only y decides: 1000 lies above the panel's edge at 667, 300
    // below it.
    static constexpr Vector2 kWorld{375, 1000};
    static constexpr Vector2 kUI{375, 300};
};
using E = EventEnum;
} // namespace

TEST_F(TouchScreenTest, TapOnTheUISendsNoWithOutUIEvents) {
    InputInjector::MouseDown(kUI);
    Step();
    InputInjector::MouseUp(kUI);
    Step();
    EXPECT_EQ(seen, (std::vector<E>{E::TouchStart, E::TouchEnd}));
}

// The gesture crosses the edge in its third frame. From there only the plain events come, so a
// WithOutUI listener gets a start and a move but no end.
TEST_F(TouchScreenTest, DragFromWorldOntoUIEndsWithoutTheWithOutUIEnd) {
    InputInjector::MouseDown(kWorld);
    Step();
    InputInjector::MouseMove({375, 900});
    Step();
    InputInjector::MouseMove(kUI);
    Step();
    InputInjector::MouseUp(kUI);
    Step();
    EXPECT_EQ(seen, (std::vector<E>{E::TouchStart, E::TouchStartWithOutUI, E::TouchMove, E::TouchMoveWithOutUI,
                                    E::TouchMove, E::TouchEnd}));
}

// Where the gesture began decides: the move and the release are at y = 1000, off the panel, yet
// stay plain because the press was on it.
TEST_F(TouchScreenTest, DragFromUIOntoWorldSendsNoWithOutUIEvents) {
    InputInjector::MouseDown(kUI);
    Step();
    InputInjector::MouseMove(kWorld);
    Step();
    InputInjector::MouseUp(kWorld);
    Step();
    EXPECT_EQ(seen, (std::vector<E>{E::TouchStart, E::TouchMove, E::TouchEnd}));
}

TEST_F(TouchScreenTest, DownAndUpInOneFrameReportsOnlyTheEnd) {
    InputInjector::MouseDown(kWorld);
    InputInjector::MouseUp(kWorld);
    Step();
    EXPECT_EQ(seen, (std::vector<E>{E::TouchEnd}));
}

TEST_F(TouchScreenTest, WheelZoomsOnlyWithoutButtonEvents) {
    InputInjector::Scroll({0, 1});
    Step();
    InputInjector::Scroll({0, -1});
    Step();
    EXPECT_EQ(seen, (std::vector<E>{E::EnlargeScreen, E::ShrinkScreen}));
}

// Two fingers start 100 apart and rest for 30 frames without any event, not even a TouchStart.
// Spreading to 200 enlarges, closing to 150 shrinks.
TEST_F(TouchScreenTest, PinchZoomsEveryMovedFrameAndRestingFingersHoldTheIdleClock) {
    Input::isHandheld = true;
    touch->SetIsStartTime(true);
    InputInjector::TouchBegin(0, {100, 1000});
    InputInjector::TouchBegin(1, {200, 1000});
    Step();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(touch->noTouchTime, Time::deltaTime); // reset to 0, then this frame's time added
    InputInjector::TouchMove(1, {300, 1000});
    Step();
    InputInjector::TouchMove(1, {250, 1000});
    Step();
    EXPECT_EQ(seen, (std::vector<E>{E::EnlargeScreen, E::ShrinkScreen}));
}

TEST_F(TouchScreenTest, CancelledTouchEndsNoGesture) {
    Input::isHandheld = true;
    InputInjector::TouchBegin(0, kWorld);
    Step();
    InputInjector::TouchCancel(0, kWorld);
    Step();
    EXPECT_EQ(seen, (std::vector<E>{E::TouchStart, E::TouchStartWithOutUI}));
}

// An interstitial request shows nothing in this build; it is seen in the
// button-press count it restarts.
TEST_F(TouchScreenTest, IdleClockAsksForAnInterstitialOnlyOnceStarted) {
    BaseMonBehaviour::PressButtonCount = 5;
    // 200 s is well past the 120 s limit, but the clock has not been started, so the count keeps
    // its 5.
    StepSeconds(200.0f, 0.25f);
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 5);
    touch->SetIsStartTime(true);
    StepSeconds(119.0f, 0.25f);
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 5);
    StepSeconds(1.0f, 0.25f);
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);
    EXPECT_LT(touch->noTouchTime, 0.5f);
    BaseMonBehaviour::PressButtonCount = 5;
    // The press restarts the clock, and holding the button does not stop it: 100 s held and 19 s
    // released make 119, one short of the limit.
    InputInjector::MouseDown(kWorld);
    StepSeconds(100.0f, 0.25f);
    InputInjector::MouseUp(kWorld);
    StepSeconds(19.0f, 0.25f);
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 5);
    StepSeconds(1.0f, 0.25f);
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0); // 120 s since the press (its end does not reset)
}

TEST_F(TouchScreenTest, KeyboardCallbacksRunOnRelease) {
    int calls = 0;
    auto* keys = Node::Create("Keys")->AddComponent<KeyboardEventManager>();
    keys->AddButtonEvent(KeyCode::Escape, [&] { ++calls; });
    // The amounts tell which callback ran: 1 for the first, 10 for the second, 11 for both.
    keys->AddButtonEvent(KeyCode::Escape, [&] { calls += 10; }); // replaces
    InputInjector::KeyDown(KeyCode::Escape);
    Step();
    EXPECT_EQ(calls, 0);
    InputInjector::KeyUp(KeyCode::Escape);
    Step();
    EXPECT_EQ(calls, 10);
}

TEST_F(TouchScreenTest, ButtonHapticOnlyWhenAsked) {
    Node* b = Node::Create("Btn", panel->transform);
    // The node stays inactive until the button exists and the flag is set, so the listener
    // component is first activated with both in place.
    b->SetActive(false);
    auto* rt = b->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 100};
    b->AddComponent<Image>();
    auto* button = b->AddComponent<Button>();
    b->AddComponent<AutoAddListenerButton>()->isNeedVibration = true;
    b->SetActive(true);
    button->onClick.Invoke();
    EXPECT_EQ(GameHaptics::Count(HapticTypes::Selection), 1);
    // The listener is already attached here, so the setting has to be looked up at each click for
    // the count to stay at 1.
    SystemManager::Instance()->SetVibration(false);
    button->onClick.Invoke();
    EXPECT_EQ(GameHaptics::Count(HapticTypes::Selection), 1);

    LogCapture capture;
    Node::Create("NoButton")->AddComponent<AutoAddListenerButton>();
    EXPECT_TRUE(capture.Contains("没有按钮节点"));
}
