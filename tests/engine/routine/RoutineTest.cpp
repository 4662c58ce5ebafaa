/*
 * Drives coroutines through the frame loop and checks when their parts run. Small routines append
 * marks to one shared list, the fixture puts a Host component on a new node to own them, and the
 * tests start routines, step frames of a chosen length and compare the list or the scheduler's
 * count. Starting a routine runs it to its first wait inside the call; what follows a wait happens
 * in a later step, so the place of a mark tells when it was made.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
// Outlives the single test, so SetUp has to empty it.
std::vector<std::string> trace;

class Host : public Component {};

// The id is taken by value so that it lives in the coroutine's frame; a reference to the caller's
// temporary would dangle after the first wait.
Routine Steps(std::string id, float seconds) {
    trace.push_back(id + ":start");
    co_await WaitForSeconds(seconds);
    trace.push_back(id + ":waited");
    co_await NextFrame();
    trace.push_back(id + ":frame");
}

Routine Child() {
    trace.push_back("child:start");
    co_await NextFrame();
    trace.push_back("child:end");
}

Routine Parent() {
    trace.push_back("parent:start");
    co_await Child();
    trace.push_back("parent:after");
}

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
        host = Node::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};
} // namespace

TEST_F(RoutineTest, StartRunsToFirstWaitAndWaitsInGameTime) {
    host->StartRoutine(Steps("a", 0.1f), "a");
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start"}));
    Step(5, 0.02f); // 0.1 s reached on the fifth frame (within float error: one more frame at most)
    Step(1, 0.02f);
    // If the wait ended on the fifth frame, the sixth has already added "a:frame" and there are
    // three marks, otherwise two. The seventh frame brings both cases to the same end.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[1], "a:waited");
    Step(1, 0.02f);
    EXPECT_EQ(trace.back(), "a:frame");
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, EveryWaitLastsAtLeastOneFrame) {
    host->StartRoutine(Steps("z", 0.0f));
    // Even a wait of zero seconds does not end inside StartRoutine.
    EXPECT_EQ(trace.size(), 1u);
    Step(1);
    EXPECT_EQ(trace.size(), 2u);
}

// A loop of waits counts each wait from the end of the last one, not from
// the frame that noticed it, so its rate does not depend on the step; a wait
// shorter than a frame still ends once a frame at most.
TEST_F(RoutineTest, ALoopOfWaitsKeepsItsRateAtAnyStep) {
    struct Case {
        float step;
        int expected;
    };
    // Ten seconds hold 10 / 0.25 = 40 waits. Counted from the frame that noticed the end, a step
    // of 0.2 would stretch each wait to 0.4 s and give 25. At 0.5 the limit of one wait per frame
    // takes over: 20 frames, 20 ticks.
    for (auto [step, expected] : {Case{1.0f / 60.0f, 40}, {1.0f / 30.0f, 40}, {0.1f, 40}, {0.2f, 40}, {0.5f, 20}}) {
        // The previous case's endless routine still refers to a ticks that has gone out of scope,
        // so the reset must come before the next step.
        Engine::Reset();
        Host* ticker = Node::Create("Ticker")->AddComponent<Host>();
        int ticks = 0;
        // The counter is a parameter, not a capture: the coroutine's frame keeps its parameters,
        // but captures would live in the closure, a temporary that is gone after this statement.
        ticker->StartRoutine([](int& count) -> Routine {
            while (true) {
                co_await WaitForSeconds(0.25f);
                ++count;
            }
        }(ticks));
        // Rounded, because a quotient just below a whole number would lose a frame if it were cut
        // off.
        Step(static_cast<int>(std::lround(10.0f / step)), step);
        EXPECT_NEAR(ticks, expected, 1) << "step " << step;
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaits) {
    host->StartRoutine(Steps("a", 0.1f));
    Time::timeScale = 0.0f;
    // Five seconds of steps, fifty times the wait, must not move it on.
    Step(100, 0.05f);
    EXPECT_EQ(trace.size(), 1u);
    Time::timeScale = 1.0f;
    Step(3, 0.05f);
    EXPECT_EQ(trace[1], "a:waited");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeParentContinues) {
    host->StartRoutine(Parent());
    // Awaiting a child starts it at once, within the same StartRoutine call.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent:start", "child:start"}));
    Step();
    // The parent goes on in the very frame in which the child ends, with no frame lost between
    // them.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent:start", "child:start", "child:end", "parent:after"}));
}

TEST_F(RoutineTest, StopByHandleNameAndAll) {
    RoutineHandle h = host->StartRoutine(Steps("a", 1.0f), "a");
    host->StartRoutine(Steps("b", 1.0f), "b");
    host->StartRoutine(Steps("c", 1.0f), "c");
    EXPECT_EQ(RoutineScheduler::Count(), 3u);
    host->StopRoutine(h);
    host->StopRoutine("b");
    EXPECT_EQ(RoutineScheduler::Count(), 1u);
    host->StopAllRoutines();
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
    // Twice as long as the waits, so a routine that had survived would have left a "waited" mark.
    StepSeconds(2.0f);
    EXPECT_EQ(trace.size(), 3u); // only the three starts
}

TEST_F(RoutineTest, DisablingOrDestroyingOwnerStopsRoutines) {
    host->StartRoutine(Steps("a", 0.5f));
    host->SetEnabled(false);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
    host->SetEnabled(true);
    // A new routine is started for each way of stopping, as the count is already back at zero.
    host->StartRoutine(Steps("b", 0.5f));
    host->node->SetActive(false);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
    host->node->SetActive(true);
    host->StartRoutine(Steps("c", 0.5f));
    Object::Destroy(host->node);
    // Destroy takes effect only when the frame ends, hence the step before the count.
    Step();
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, CannotStartOnInactiveComponent) {
    LogCapture capture;
    host->node->SetActive(false);
    RoutineHandle h = host->StartRoutine(Steps("a", 0.1f), "a");
    EXPECT_FALSE(h);
    // Not even "a:start" is there: calling Steps only creates the coroutine, and the refused start
    // never runs it.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStartOthers) {
    struct Self {
        static Routine Run(Host* h) {
            trace.push_back("self:start");
            co_await NextFrame();
            // The new routine runs to its first wait inside this call, so "other:start" comes
            // before "self:after-stop".
            h->StartRoutine(Steps("other", 0.0f));
            // Stopping itself does not cut the routine off here. It runs on to its next co_await
            // and is never resumed from there.
            h->StopRoutine("self");
            trace.push_back("self:after-stop");
            co_await NextFrame();
            trace.push_back("self:never");
        }
    };
    host->StartRoutine(Self::Run(host), "self");
    Step();
    Step();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"self:start", "other:start", "self:after-stop", "other:waited", "other:frame"}));
}
