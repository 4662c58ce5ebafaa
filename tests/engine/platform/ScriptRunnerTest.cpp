// Script timing: the frames a script asks for, and how long each is to last.
#include "support/EngineFixture.h"

#include "engine/platform/ScriptRunner.h"

#include <gtest/gtest.h>

#include <vector>

class ScriptRunnerTest : public EngineTest {};

// A time warp gives taps short frames of their own: the press and the release
// last the tap step, and the wait after them plays what is left of its time
// in the host's long frames.
TEST_F(ScriptRunnerTest, TapFramesLastTheTapStepAndTheWaitMakesUpTheRest) {
    constexpr double kStep = 0.25, kTap = 1.0 / 60.0;
    struct Case {
        const char* script;
        double tapStep;
        std::vector<double> frames;
    };
    for (const Case& c : {
             Case{"tap 10 10\nwait 1", 0.0, {kStep, kStep, kStep, kStep}},
             Case{"tap 10 10\nwait 1", kTap, {kTap, kTap, kStep, kStep, kStep, kStep}},
             Case{"wait 0.5\ntap 10 10\nwait 0.5", kTap, {kStep, kStep, kTap, kTap, kStep, kStep}},
             Case{"tap 10 10\nwait 1", 0.5, {kStep, kStep, kStep, kStep}}, // a tap step above the host's
         }) {
        ScriptRunner script;
        script.SetTapStep(c.tapStep);
        ASSERT_TRUE(script.LoadText(c.script));
        std::vector<double> frames;
        while (script.BeforeFrame(kStep) && frames.size() < 20)
            frames.push_back(script.frameSeconds());
        ASSERT_EQ(frames.size(), c.frames.size()) << c.script << " (tap step " << c.tapStep << ")";
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_DOUBLE_EQ(frames[i], c.frames[i]) << c.script << " frame " << i;
    }
}
