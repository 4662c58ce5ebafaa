/*
 * Drives the engine's input the way a player would: events go in through InputInjector, Step runs
 * whole frames, and the static Input queries are read afterwards. Injected events wait in a queue
 * until a frame takes them up, so a test has to inject, then step, then look. Mouse and key edges
 * are flags that hold for a single frame, while a touch is a record whose phase changes from frame
 * to frame. LogCapture covers the calls that answer bad input with a message instead of a failure.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"

namespace {
// Turns a phase into text so that a whole sequence can be compared as strings and a failed
// comparison prints readable names.
const char* PhaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    // Reached only when the value matches none of the cases above; with no default label,
    // compilers that check enum switches can still point out an enumerator left out here.
    return "?";
}

class InputTest : public EngineTest {
protected:
    // The phases of finger `id` over the next `frames` frames ("-" when absent).
    std::vector<std::string> PhasesOver(int id, int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            // Steps before looking, so the first entry describes the frame that takes up what the
            // caller has just queued, and the result has one entry per frame.
            Step();
            // The pointer is null while the finger is not known, and it is looked up again after
            // every step instead of being kept across frames.
            const Touch* touch = Input::FindTouch(id);
            out.push_back(touch ? PhaseName(touch->phase) : "-");
        }
        return out;
    }
};
} // namespace

TEST_F(InputTest, InjectedEventsShowOnlyFromTheNextFrame) {
    InputInjector::MouseDown({10, 20});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The press is still queued here, which is why the button query above is false; the count
    // drops to 0 once Step has delivered it.
    EXPECT_EQ(InputInjector::pendingCount(), 1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    EXPECT_EQ(InputInjector::pendingCount(), 0);
}

TEST_F(InputTest, MouseButtonLifecycleOverFrames) {
    // A snapshot of the three queries for one frame. The next Step changes the answers, so they
    // are copied now and checked together at the end.
    struct Frame {
        bool down, held, up;
    };
    InputInjector::MouseDown({5, 5});
    Step();
    Frame f0{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    Step();
    Frame f1{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    // Queued after f1 was read, so the release belongs to f2. Down is true in f0 alone, held in f0
    // and f1, up in f2 alone, and f3 shows that the up edge has gone again.
    InputInjector::MouseUp({6, 6});
    Step();
    Frame f2{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    Step();
    Frame f3{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    EXPECT_TRUE(f0.down && f0.held && !f0.up);
    EXPECT_TRUE(!f1.down && f1.held && !f1.up);
    EXPECT_TRUE(!f2.down && !f2.held && f2.up);
    EXPECT_TRUE(!f3.down && !f3.held && !f3.up);
    EXPECT_FALSE(Input::GetMouseButton(1)) << "other buttons stay up";
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    // Press and release arrive in the same frame: both edges are reported, yet held is already
    // false because the release is the last thing to happen. Touch phases behave differently and
    // are spread over frames, one phase each.
    InputInjector::MouseClick({100, 200});
    InputInjector::KeyPress(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, KeysHeldUntilReleased) {
    InputInjector::KeyDown(KeyCode::A);
    // Two frames, because the first one carries the down edge; in the second the key is merely
    // held, so GetKeyDown is false while GetKey stays true.
    Step(2);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::anyKey());
    InputInjector::KeyUp(KeyCode::A);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::B));
}

TEST_F(InputTest, TouchPhasesFollowTheFingerOverFrames) {
    // Finger id 3 sits at index 0: GetTouch takes a position in the list, FindTouch takes an id.
    InputInjector::TouchBegin(3, {10, 10});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputInjector::TouchMove(3, {14, 13});
    InputInjector::TouchMove(3, {20, 18});
    Step();
    // Copied by value, so the checks below read one consistent touch. The delta runs from the last
    // frame's position to the final one, (20, 18) - (10, 10) = (10, 8), not just the last hop of
    // (6, 5).
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(20, 18));
    EXPECT_EQ(t.deltaPosition, Vector2(10, 8)) << "moves queued together merge";
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // An ended touch stays listed for one more frame with phase Ended, so the count falls to 0
    // only after the second step.
    InputInjector::TouchEnd(3, {21, 18});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EachPhaseOfATapQueuedAtOnceIsSeenInTurn) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*inject)();
        std::vector<std::string> phases;
    };
    const Case cases[] = {
        {"tap",
         [] {
             InputInjector::TouchBegin(1, {1, 1});
             InputInjector::TouchEnd(1, {1, 1});
         },
         {"Began", "Ended", "-"}},
        {"drag",
         [] {
             InputInjector::TouchBegin(1, {1, 1});
             InputInjector::TouchMove(1, {5, 5});
             InputInjector::TouchEnd(1, {6, 6});
         },
         {"Began", "Moved", "Ended", "-"}},
        {"cancel",
         [] {
             InputInjector::TouchBegin(1, {1, 1});
             InputInjector::TouchCancel(1, {1, 1});
         },
         {"Began", "Canceled", "-"}},
        {"tap twice",
         [] {
             InputInjector::TouchBegin(1, {1, 1});
             InputInjector::TouchEnd(1, {1, 1});
             InputInjector::TouchBegin(1, {2, 2});
             InputInjector::TouchEnd(1, {2, 2});
         },
         {"Began", "Ended", "Began", "Ended", "-"}},
    };
    for (const Case& c : cases) {
        // Clears touches and queued events left by the previous case; each case reuses finger 1
        // and expects it to start out absent.
        Engine::Reset();
        c.inject();
        // Runs as many frames as phases are expected. The closing "-" makes sure the touch
        // disappears and nothing else follows: a drag takes 4 frames, three phases and one empty.
        auto phases = PhasesOver(1, static_cast<int>(c.phases.size()));
        EXPECT_EQ(phases, c.phases) << c.name;
    }
}

TEST_F(InputTest, FingersMoveIndependently) {
    InputInjector::TouchBegin(0, {0, 0});
    InputInjector::TouchBegin(1, {100, 0});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    InputInjector::TouchMove(1, {110, 0});
    Step();
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "touches keep the order the fingers went down";
    InputInjector::TouchEnd(0, {0, 0});
    // The first frame reports finger 0 as Ended and the second drops it, after which finger 1
    // moves up to index 0.
    Step(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, MovesAndEndsOfFingersNotDownAreIgnoredWithAWarning) {
    // Has to exist before the events are queued and processed, or their warnings would be missed.
    // One is expected for the move and one for the end.
    LogCapture log;
    InputInjector::TouchMove(7, {1, 1});
    InputInjector::TouchEnd(8, {1, 1});
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAndGivesAnEndedTouch) {
    LogCapture log;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_TRUE(log.Contains("GetTouch(0)"));
}

TEST_F(InputTest, WheelAndMouseAxes) {
    // Puts the mouse at a known place one frame earlier, so the next move is exactly (30, -10).
    // The axes give a tenth of the raw values: 30 becomes 3, -10 becomes -1 and a scroll of 2
    // becomes 0.2.
    InputInjector::MouseMove({0, 0});
    Step();
    InputInjector::Scroll({0, 2});
    InputInjector::MouseMove({30, -10});
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f) << "the wheel counts for one frame";
    LogCapture log;
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_TRUE(log.Contains("Jump"));
}

TEST_F(InputTest, ResetForgetsStateAndQueuedEvents) {
    Input::isHandheld = true;
    InputInjector::TouchBegin(0, {1, 1});
    InputInjector::KeyDown(KeyCode::Space);
    Step();
    // Left in the queue on purpose: the touch and the key are already live state when Reset runs,
    // this press is still pending, and the Step after Reset would deliver it if the queue
    // survived.
    InputInjector::MouseDown({3, 3});
    Engine::Reset();
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::isHandheld);
}

TEST_F(InputTest, GlfwKeysMapToKeyCodes) {
    struct Case {
        int glfw;
        KeyCode key;
    };
    // GLFW_KEY_A 65, _0 48, _ESCAPE 256, _F1 290, _LEFT 263, _KP_0 320, _WORLD_1 161 (no name here).
    for (auto [glfw, key] : {Case{65, KeyCode::A},
                             {90, KeyCode::Z},
                             {48, KeyCode::Alpha0},
                             {256, KeyCode::Escape},
                             {290, KeyCode::F1},
                             {263, KeyCode::LeftArrow},
                             {320, KeyCode::Keypad0},
                             {161, KeyCode::None}})
        EXPECT_EQ(InputInjector::KeyCodeFromGlfwKey(glfw), key) << glfw;
}
