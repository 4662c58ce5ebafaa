/*
 * Runs the routines of ActionTool on a target node and checks its scale or position frame by
 * frame. The runner only hosts the routines; the target is what they change. StartRoutine takes
 * the first step at once, so the target is already one kStep along before a test calls Step, and
 * the frame counts and expected values below rely on that.
 */
#include "support/EngineFixture.h"

#include "engine/scene/Node.h"
#include "game/anim/ActionTool.h"
#include "game/anim/BuiltInCurve.h"
#include "game/core/BaseMonBehaviour.h"

#include <cmath>

namespace {
// Adds nothing to Component; it gives the tests a component to start routines on.
class Runner : public Component {};

class ActionToolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runner = Node::Create("Runner")->AddComponent<Runner>();
        target = Node::Create("Target");
        Step(); // a frame has passed: the frame time is the fixed step
    }
    Runner* runner = nullptr;
    Node* target = nullptr;
};
} // namespace

TEST_F(ActionToolTest, ScalePulseGrowsInHalfTheTimeAndEndsExactlyAtOne) {
    // 0.2 s at 1/60 s per frame: six frames up to 1.2, six back (the routine
    // takes its first step in the frame it is started in).
    runner->StartRoutine(ActionTool::ShowScaleOnesAction(target, 0.2f, 1.2f));
    float peak = 0;
    int framesToPeak = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        // Read before Step, so frame 1 sees the step taken inside StartRoutine and the peak of 1.2
        // falls in frame 6. The small margin keeps rounding noise from moving the peak to a later
        // frame.
        float s = target->transform->localScale.x;
        if (s > peak + 1e-6f) {
            peak = s;
            framesToPeak = frame;
        }
        Step();
    }
    EXPECT_NEAR(peak, 1.2f, 1e-5f);
    // Accepts a peak in frames 5 to 7: one frame off is within 1.5 * kStep, two are not.
    EXPECT_NEAR(framesToPeak * kStep, 0.1f, 1.5f * kStep);
    EXPECT_EQ(target->transform->localScale, Vector3::one());
    EXPECT_EQ(target->transform->localScale.x, 1.0f) << "exactly one, not nearly";
}

TEST_F(ActionToolTest, ScalePulseIsHalfwayUpAfterAQuarterOfTheTime) {
    runner->StartRoutine(ActionTool::ShowScaleOnesAction(target, 0.4f, 2.0f));
    Step(5); // 6 steps of 1/60 s = 0.1 s of the 0.2 s first half
    // Half of the way from 1 to 2: 1 + (2 - 1) * 0.1 / 0.2 = 1.5.
    EXPECT_NEAR(target->transform->localScale.x, 1.5f, 1e-4f);
}

TEST_F(ActionToolTest, ShakeEndsAwayFromItsStartOnceTheTimeIsExceeded) {
    target->transform->localPosition = {1, 1, 1};
    runner->StartRoutine(ActionTool::ShowVibrateAction(target, 0.1f, 0.5f, 30.0f));
    // One step has run, so the offset is 0.5 * sin(30 / 60), about 0.24.
    float t = kStep;
    float expected = 0.5f * std::sin(t * 30.0f);
    EXPECT_NEAR(target->transform->position().x, 1 + expected, 1e-5f);
    // The shake lasts about six frames; ten steps go well past its end.
    Step(10);
    Vector3 last = target->transform->position();
    Step(5);
    EXPECT_EQ(target->transform->position(), last) << "the shake has ended";
    EXPECT_NE(last, Vector3(1, 1, 1)) << "and does not put the node back";
}

TEST_F(ActionToolTest, MoveFollowsTheCurveAndCallsBackOneFrameAfterArriving) {
    Node* arrived = nullptr;
    int calls = 0;
    runner->StartRoutine(ActionTool::ShowMoveAction(target, 0.5f, Vector3(10, 0, 0),
                                                    BuiltInCurve::GetCurve(EaseCurve::Linear), [&](Node* n) {
                                                        arrived = n;
                                                        ++calls;
                                                    }));
    // One frame of 1/60 s out of 0.5 s is 1/30 of the way, about 0.333.
    EXPECT_NEAR(target->transform->position().x, 10 * kStep / 0.5f, 1e-4f);
    int frames = 0;
    // The cap of 100 frames ends the loop if the target never reaches exactly 10; arrival takes
    // about 30.
    while (target->transform->position().x < 10.0f && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(calls, 0) << "not in the frame of the last position";
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(arrived, target);
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionToolTest, MoveInZeroTimeArrivesAtOnceAndCallsBackNextFrame) {
    int calls = 0;
    runner->StartRoutine(ActionTool::ShowMoveAction(
        target, 0.0f, Vector3(0, 3, 0), BuiltInCurve::GetCurve(EaseCurve::OutBack), [&](Node*) { ++calls; }));
    // There is no duration to divide by, so the end must be reached in the first step, inside
    // StartRoutine.
    EXPECT_EQ(target->transform->position(), Vector3(0, 3, 0));
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionToolTest, AnOvershootingCurveIsClampedToTheEnd) {
    // OutBack itself rises to about 1.1, so without a clamp x would pass 1. A null callback is
    // allowed.
    runner->StartRoutine(ActionTool::ShowMoveAction(target, 0.5f, Vector3(1, 0, 0),
                                                    BuiltInCurve::GetCurve(EaseCurve::OutBack), nullptr));
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        highest = std::max(highest, target->transform->position().x);
        Step();
    }
    EXPECT_LE(highest, 1.0f);
    EXPECT_EQ(target->transform->position().x, 1.0f);
}

TEST_F(ActionToolTest, NothingMovesWhileGameTimeStands) {
    Time::timeScale = 0;
    // Lets the zero scale reach the frame time. Without this frame, the first step inside
    // StartRoutine would still use the previous frame's 1/60 s and move the target.
    Step();
    runner->StartRoutine(ActionTool::ShowMoveAction(target, 0.5f, Vector3(1, 0, 0),
                                                    BuiltInCurve::GetCurve(EaseCurve::Linear), nullptr));
    Step(10);
    EXPECT_EQ(target->transform->position(), Vector3::zero());
}
