/*
 * Checks how tweens behave once a sequence owns them: where each lands on the timeline, how loops
 * replay it, and who may control or add a tween. The tests build a Sequence, advance the engine in
 * quarter-second frames and then compare the box's position with the order of the names that
 * callbacks pushed into a shared log. Because 0.25 is exact in binary, a frame falls exactly on
 * the end of a step.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class TweenSequenceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        t = Node::Create("Box")->transform;
    }
    void Frame(int count = 1) { Step(count, 0.25f); }
    Transform* t = nullptr;
    std::vector<std::string> log;
};

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbacksKeepTheirTimes) {
    float f = 0;
    // The timeline: the move runs from 0 to 1 s, the joined value from 0 to 0.5 s beside it, the
    // interval from 1 to 1.5 s, then the callback, and the last move from 1.5 to 2 s. The join
    // starts with the move and adds no length, so the total is 2.
    Sequence s = Tween::NewSequence();
    s.Append(Tween::LocalMove(t, Vector3(1, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] {
         log.push_back("moved");
     }))
        .Join(Tween::To(0.0f, 1.0f, 0.5f, [&](float x) { f = x; }).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("call"); })
        .Append(Tween::LocalMove(t, Vector3(1, 2, 0), 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2);

    Frame(2); // 0.5 s
    EXPECT_FLOAT_EQ(t->localPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(f, 1);
    Frame(2); // 1 s: the first move ends
    EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
    Frame(2); // 1.5 s: the callback after the interval
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "call"}));
    EXPECT_EQ(t->localPosition, Vector3(1, 0, 0)) << "the last move has not started";
    // 1.75 s, halfway through the last move: y is 1 of 2, and x stays at 1.
    Frame(1);
    EXPECT_EQ(t->localPosition, Vector3(1, 1, 0)) << "it starts from where the first move left the box";
    Frame(1);
    EXPECT_EQ(t->localPosition, Vector3(1, 2, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "call", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, RestartLoopsReplayTheTimelineAndItsCallbacks) {
    Sequence s = Tween::NewSequence();
    s.AppendCallback([&] { log.push_back("start"); })
        .Append(Tween::LocalMove(t, Vector3(1, 0, 0), 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    // One loop lasts 0.5 s, two frames. The callback at time 0 has run by the end of the first
    // frame, not when it was appended.
    Frame(1);
    EXPECT_FLOAT_EQ(t->localPosition.x, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frame(1); // the second loop begins: back to the start value, the callback again
    EXPECT_FLOAT_EQ(t->localPosition.x, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "start"}));
    Frame(1);
    EXPECT_FLOAT_EQ(t->localPosition.x, 0.5f);
    Frame(1);
    EXPECT_FLOAT_EQ(t->localPosition.x, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenSequenceTest, KillingASequenceKillsItsTweensAndTheyCannotBeControlledAlone) {
    Tweener inner = Tween::LocalMove(t, Vector3(1, 0, 0), 1);
    Sequence s = Tween::NewSequence();
    s.Append(inner);
    LogCapture capture;
    // Refused with a message, and the tween stays active: once appended, it can be ended only
    // through its sequence.
    inner.Kill();
    EXPECT_TRUE(capture.Contains("inside a sequence"));
    EXPECT_TRUE(inner.IsActive());
    Frame();
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    // The position after one frame of moving. Four more frames would finish the move if the tween
    // had outlived its sequence.
    float x = t->localPosition.x;
    Frame(4);
    EXPECT_FLOAT_EQ(t->localPosition.x, x);
}

TEST_F(TweenSequenceTest, AStartedTweenOrSequenceCannotBeAdded) {
    Tweener running = Tween::LocalMove(t, Vector3(1, 0, 0), 1);
    Frame();
    Sequence s = Tween::NewSequence();
    LogCapture capture;
    s.Append(running);
    EXPECT_TRUE(capture.Contains("before it starts"));
    // The refused tween adds no length, so the sequence is still empty.
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    Frame();
    EXPECT_TRUE(running.IsActive()) << "it goes on by itself";
}
