/*
 * Checks the tween engine from the outside: easing curves, the kinds of tween, loops, delay,
 * jumping, callbacks, and what becomes of handles and pooled slots. Most tests start a tween on
 * the fixture's node, advance the engine by whole frames and compare positions with values worked
 * out by hand. Tweens start and advance only as frames pass, so a fresh tween has moved nothing
 * before the first one. Many callbacks capture locals by reference, so tweens that would outlive a
 * test case are killed before those locals go.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/EaseManager.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

// Frames are 0.25 s: exact in binary, so "the frame a tween reaches its end" is exact.
class TweenTest : public EngineTest {
protected:
    static constexpr float kDt = 0.25f;
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::Create("Box");
        t = node->transform;
    }
    void Frame(int count = 1) { Step(count, kDt); }

    Node* node = nullptr;
    Transform* t = nullptr;
};

TEST(TweenEase, EveryEaseRunsFromZeroToOne) {
    // Walks the enum by number, so it covers the eases declared from Linear to InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseManager::Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(EaseManager::Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
    }
    struct Case {
        Ease ease;
        float x, value;
    };
    // Values from the usual formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutQuad at 0.25 is
    // 2 * 0.0625 = 0.125, and InExpo at 0.5 is 2 to the power of -5 = 0.03125.
    for (auto [ease, x, value] : {Case{Ease::Linear, 0.3f, 0.3f},
                                  {Ease::OutQuad, 0.5f, 0.75f},
                                  {Ease::InQuad, 0.5f, 0.25f},
                                  {Ease::InOutQuad, 0.25f, 0.125f},
                                  {Ease::InOutQuad, 0.75f, 0.875f},
                                  {Ease::OutCubic, 0.5f, 0.875f},
                                  {Ease::InSine, 0.5f, 0.29289322f},
                                  {Ease::OutBounce, 0.5f, 0.765625f},
                                  {Ease::InExpo, 0.5f, 0.03125f}})
        EXPECT_NEAR(EaseManager::Evaluate(ease, x), value, 1e-5f) << static_cast<int>(ease) << " at " << x;

    // The back eases leave the range 0 to 1 on purpose, so their extremes are sampled in steps of
    // 0.01 and not just their ends.
    float peak = 0, dip = 0;
    for (int i = 0; i <= 100; ++i) {
        peak = std::max(peak, EaseManager::Evaluate(Ease::OutBack, i / 100.0f));
        dip = std::min(dip, EaseManager::Evaluate(Ease::InBack, i / 100.0f));
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f); // the classic 10% overshoot
    EXPECT_NEAR(dip, -0.1f, 0.01f);
}

TEST_F(TweenTest, EachKindReachesItsEndValue) {
    Node* other = Node::Create("Other");
    // The child hangs under the box, whose position, scale and rotation all change during the same
    // second.
    other->transform->SetParent(t, false);
    t->localPosition = Vector3(10, 0, 0);
    float f = 0;
    Vector3 v;
    Color c;
    Tween::LocalMove(t, Vector3(1, 2, 3), 1);
    Tween::Scale(t, 2.0f, 1);
    Tween::LocalRotate(t, Vector3(0, 90, 0), 1);
    // The end is a world position, so the local one must be worked out against the parent as it
    // stands in each frame. A local end fixed at the start would miss, since the parent is moved,
    // doubled in size and turned.
    Tween::Move(other->transform, Vector3(-5, 0, 0), 1); // world, under a parent that moved first
    Tween::To(0.0f, 5.0f, 1, [&](float x) { f = x; });
    Tween::To(Vector3(), Vector3(1, 1, 1), 1, [&](Vector3 x) { v = x; });
    Tween::To(Color::black(), Color::white(), 1, [&](Color x) { c = x; });
    Frame(4);
    EXPECT_EQ(t->localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(t->localScale, Vector3(2, 2, 2));
    EXPECT_EQ(t->localRotation, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(other->transform->position(), Vector3(-5, 0, 0));
    EXPECT_FLOAT_EQ(f, 5);
    EXPECT_EQ(v, Vector3(1, 1, 1));
    EXPECT_EQ(c, Color::white());
    // Finished tweens leave the count by themselves, without a Kill.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndOutBackOvershoots) {
    float quad = 0, back = 0, peak = 0;
    Tween::To(0.0f, 1.0f, 1, [&](float x) { quad = x; });
    Tween::To(0.0f, 1.0f, 1, [&](float x) {
        back = x;
        peak = std::max(peak, x);
    }).SetEase(Ease::OutBack);
    Frame(2);
    // Half the time with no ease set: OutQuad gives 0.75, where Linear would give 0.5.
    EXPECT_FLOAT_EQ(quad, 0.75f);
    Frame(1);
    // OutBack is above 1 at both 0.5 (about 1.088) and 0.75 (about 1.064) before it settles on
    // exactly 1.
    EXPECT_GT(back, 1.0f);
    Frame(1);
    EXPECT_FLOAT_EQ(back, 1.0f);
    EXPECT_GT(peak, 1.05f);
}

TEST_F(TweenTest, OnCompleteRunsOnceInTheFrameTheEndIsReached) {
    int completed = 0;
    Tweener tw =
        Tween::LocalMove(t, Vector3(4, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] { completed++; });
    Frame(3);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(t->localPosition.x, 3);
    EXPECT_TRUE(tw.IsPlaying());
    Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(t->localPosition.x, 4);
    EXPECT_FALSE(tw.IsActive());
    Frame(4);
    EXPECT_EQ(completed, 1);
    // The handle outlives its tween. Even Kill(true), which finishes a live tween first, must not
    // run OnComplete a second time.
    tw.Complete(); // a dead handle does nothing
    tw.Kill(true);
    EXPECT_EQ(completed, 1);
}

// The move covers 4 units in 4 linear seconds, so x equals the seconds played: 1 when the action
// is taken, 3 after Goto(3). A plain Kill leaves the node where it is and skips OnComplete;
// Kill(true), Complete and a Goto past the end move it to 4 and run OnComplete once.
TEST_F(TweenTest, KillCompleteAndGoto) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*act)(Tweener&);
        float x;       // where the node is right after
        int completes; // OnComplete calls
        bool active;
    };
    const Case cases[] = {
        {"Kill", [](Tweener& tw) { tw.Kill(); }, 1, 0, false},
        {"Kill(true)", [](Tweener& tw) { tw.Kill(true); }, 4, 1, false},
        {"Complete", [](Tweener& tw) { tw.Complete(); }, 4, 1, false},
        {"Goto 3", [](Tweener& tw) { tw.Goto(3); }, 3, 0, true},
        {"Goto past the end", [](Tweener& tw) { tw.Goto(9); }, 4, 1, false},
    };
    for (const Case& c : cases) {
        t->localPosition = Vector3();
        int completes = 0;
        Tweener tw =
            Tween::LocalMove(t, Vector3(4, 0, 0), 4).SetEase(Ease::Linear).OnComplete([&] { completes++; });
        Frame(4); // one second in
        c.act(tw);
        EXPECT_FLOAT_EQ(t->localPosition.x, c.x) << c.what;
        EXPECT_EQ(completes, c.completes) << c.what;
        EXPECT_EQ(tw.IsActive(), c.active) << c.what;
        Frame(2);
        EXPECT_FLOAT_EQ(t->localPosition.x, c.x) << c.what << ": nothing moves afterwards (Goto pauses)";
        // After Goto(3) the tween is paused but still active. It must not reach the next case,
        // where it would share the transform and hold a reference to a counter that is gone.
        tw.Kill();
    }
}

TEST_F(TweenTest, GotoAndPlayFinishesFromThere) {
    // The spin wheel's hurry: jump to 2.9 s of 3 and play the last 0.1 s.
    int completes = 0;
    Tweener tw = Tween::LocalRotate(t, Vector3(0, 0, 1080), 3, RotateMode::LocalAxisAdd).OnComplete([&] {
        completes++;
    });
    Frame();
    // The second argument keeps the tween playing; without it Goto pauses. The 0.1 s left is less
    // than one frame, so the next frame completes it.
    tw.Goto(2.9f, true);
    EXPECT_TRUE(tw.IsPlaying());
    Frame();
    EXPECT_EQ(completes, 1);
    EXPECT_LT(Quaternion::Angle(t->localRotation, Quaternion::identity()), 0.01f) << "three full turns";
}

// A loop lasts two frames. Restart shows 0.5, then 0 at the boundary, then 0.5 and 1; Yoyo runs
// back the same way it came and so ends at 0.
TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> xs; // after each frame
    };
    // At a loop boundary a Restart loop shows the next loop's start.
    for (const Case& c :
         {Case{LoopType::Restart, 2, {0.5f, 0, 0.5f, 1, 1}}, Case{LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0, 0}},
          Case{LoopType::Yoyo, -1, {0.5f, 1, 0.5f, 0, 0.5f}}}) {
        t->localPosition = Vector3();
        int steps = 0, completes = 0;
        Tweener tw = Tween::LocalMove(t, Vector3(1, 0, 0), 0.5f)
                         .SetEase(Ease::Linear)
                         .SetLoops(c.loops, c.type)
                         .OnStepComplete([&] { steps++; })
                         .OnComplete([&] { completes++; });
        for (size_t i = 0; i < c.xs.size(); ++i) {
            Frame();
            EXPECT_NEAR(t->localPosition.x, c.xs[i], 1e-5f) << "loops " << c.loops << " frame " << i;
        }
        // Two in all three cases: both finite loops count, the last one too, and five frames of
        // the endless tween hold two full loops and a half.
        EXPECT_EQ(steps, 2) << c.loops;
        // A negative loop count never completes, so that tween is still active and has to be
        // killed below.
        EXPECT_EQ(completes, c.loops < 0 ? 0 : 1);
        EXPECT_EQ(tw.IsActive(), c.loops < 0);
        tw.Kill();
    }
}

// FastBeyond360 really turns through 720 degrees: a quarter is 180 and three quarters 540. Fast
// takes 270 as -90, so halfway is -45. The Add modes turn from the start rotation: 30 + 90 = 120
// about the box's own axis, while WorldAxisAdd turns the tilted box about the world's y axis.
TEST_F(TweenTest, RotationModes) {
    struct Case {
        RotateMode mode;
        Vector3 start, end;
        float at; // progress
        Vector3 expected;
    };
    for (auto [mode, start, end, at, expected] :
         {Case{RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, 720}, 0.25f, {0, 0, 180}},
          Case{RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, 720}, 0.75f, {0, 0, 540}},
          Case{RotateMode::Fast, {0, 0, 0}, {0, 0, 270}, 0.5f, {0, 0, -45}}, // the short way round
          Case{RotateMode::LocalAxisAdd, {0, 0, 30}, {0, 0, 90}, 1, {0, 0, 120}},
          Case{RotateMode::WorldAxisAdd, {90, 0, 0}, {0, 90, 0}, 1, {90, 90, 0}}}) {
        t->localRotation = Quaternion::Euler(start);
        Tweener tw = Tween::LocalRotate(t, end, 1, mode).SetEase(Ease::Linear);
        // Progress into frames of a 1 s tween: 0.25 is one frame, 0.75 three and 1 four.
        Frame(static_cast<int>(at * 4));
        EXPECT_EQ(t->localRotation, Quaternion::Euler(expected)) << static_cast<int>(mode) << " at " << at;
        tw.Kill();
    }
}

TEST_F(TweenTest, PathPassesThroughItsPointsAtConstantSpeed) {
    // From (0,0,0) over (1,1,0) to (2,0,0): symmetric, so the middle point comes at half time.
    t->localPosition = Vector3();
    // The path begins where the node stands, so only the points after the start are listed.
    Tweener tw = Tween::LocalPath(t, {Vector3(1, 1, 0), Vector3(2, 0, 0)}, 1).SetEase(Ease::Linear);
    Frame(2);
    EXPECT_NEAR(Vector3::Distance(t->localPosition, Vector3(1, 1, 0)), 0, 1e-3f);
    Frame(2);
    EXPECT_EQ(t->localPosition, Vector3(2, 0, 0));
    EXPECT_FALSE(tw.IsActive());

    // A longer world path: every waypoint is passed within a sample's reach.
    std::vector<Vector3> points{{1, 2, 0}, {3, -1, 1}, {5, 2, -200}, {0, 0, 0}};
    // Starts far beyond any real distance, so the first update replaces it.
    std::vector<float> nearest(points.size(), 1e9f);
    node->transform->SetPosition(Vector3());
    // OnUpdate runs after the node has been moved, frame by frame, and keeps the closest approach
    // to each waypoint.
    Tween::Path(t, points, 4).SetEase(Ease::InOutQuad).OnUpdate([&] {
        for (size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], Vector3::Distance(t->position(), points[i]));
    });
    Step(400, 0.01f);
    // Frames seldom fall exactly on a waypoint. The path goes out to z = -200 and back, and
    // InOutQuad is fastest around the middle, so frames there lie about two units apart. The last
    // point is left out because it must be met exactly.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_LT(nearest[i], 2.5f) << i; // ~200 units in 4 s, 0.01 s frames
    EXPECT_EQ(t->position(), points.back());
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensQuietly) {
    int completes = 0, kills = 0;
    Tweener tw =
        Tween::Move(t, Vector3(1, 1, 1), 1).OnComplete([&] { completes++; }).OnKill([&] { kills++; });
    float f = 0;
    // A value tween knows no object by itself; SetTarget ties it to the node, so it ends with the
    // node too.
    Tweener value = Tween::To(0.0f, 1.0f, 1, [&](float x) { f = x; }).SetTarget(node);
    Frame();
    Object::Destroy(node);
    // Two seconds, well past the end of both tweens, so a late OnComplete would show. Neither
    // callback runs when the target is gone, not even OnKill.
    Frame(8);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_LT(f, 1.0f);
}

TEST_F(TweenTest, TimeScaleZeroStandsStillUnlessUnscaled) {
    Tweener scaled = Tween::LocalMove(t, Vector3(1, 0, 0), 1);
    float f = 0;
    // SetUpdate(true) makes the tween follow unscaled time: two frames still give 0.5.
    Tween::To(0.0f, 1.0f, 1, [&](float x) { f = x; }).SetUpdate(true).SetEase(Ease::Linear);
    Time::timeScale = 0;
    Frame(2);
    EXPECT_FLOAT_EQ(t->localPosition.x, 0);
    // Time standing still is not a pause: the tween counts as playing.
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_FLOAT_EQ(f, 0.5f);
}

// The start is read when the delay ends: from 6 to 10, half a second gives 8. Had it been read
// when the tween was made, at 0, the result would be 5.
TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
    Tween::LocalMove(t, Vector3(10, 0, 0), 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Frame();
    t->localPosition = Vector3(6, 0, 0); // moved during the delay
    Frame();
    EXPECT_FLOAT_EQ(t->localPosition.x, 6) << "the delay has just ended: the tween starts from here";
    Frame(2);
    EXPECT_FLOAT_EQ(t->localPosition.x, 8);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTargetsTweens) {
    Node* other = Node::Create("Other");
    Tween::LocalMove(t, Vector3(1, 0, 0), 1);
    Tween::Scale(t, 2.0f, 1);
    Tween::To(0.0f, 1.0f, 1, [](float) {}).SetTarget(node);
    Tweener keep = Tween::LocalMove(other->transform, Vector3(1, 0, 0), 1);
    EXPECT_TRUE(Tween::IsTweening(node));
    // The move and the scale were made on the transform and the value was bound to the node, yet
    // all three count: a node and its transform are the same target.
    EXPECT_EQ(Tween::Kill(node), 3);
    EXPECT_FALSE(Tween::IsTweening(t));
    EXPECT_TRUE(keep.IsActive());
    // With true the tween jumps to its end value before it goes, which the next line checks.
    EXPECT_EQ(Tween::Kill(other->transform, true), 1);
    EXPECT_EQ(other->transform->localPosition, Vector3(1, 0, 0));
}

// Tweens are made and killed here from inside their own callbacks, while the update that calls
// them is still running.
TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    // OnComplete chains the next move, which starts next frame (the FlyReward pattern).
    Tweener second;
    Tween::LocalMove(t, Vector3(1, 0, 0), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tween::LocalMove(t, Vector3(1, 2, 0), 0.5f).SetEase(Ease::Linear);
    });
    // Declared before the tween is made so that the callback can capture it and find the handle
    // filled in once frames run.
    Tweener self;
    self = Tween::To(0.0f, 1.0f, 5, [&](float x) {
        if (x > 0) self.Kill();
    });
    Frame(2);
    EXPECT_EQ(t->localPosition, Vector3(1, 0, 0));
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(self.IsActive());
    // Exactly the length of the second move, so it lost no frame after the one in which it was
    // made.
    Frame(2);
    EXPECT_EQ(t->localPosition, Vector3(1, 2, 0));
}

TEST_F(TweenTest, ResetEndsEverythingAndStaleHandlesStayDead) {
    Tweener tw = Tween::LocalMove(t, Vector3(1, 0, 0), 1);
    Tween::defaultEase = Ease::Linear;
    // Ends all tweens and puts the global default ease back, so a change made by one game or test
    // does not leak into the next.
    Engine::Reset();
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(Tween::defaultEase, Ease::OutQuad);
    // The slot is reused; the old handle does not reach the new tween.
    Node* n = Node::Create("Again");
    Tweener fresh = Tween::LocalMove(n->transform, Vector3(1, 0, 0), 1);
    // Both handles name the same slot, so the index alone cannot tell them apart; something else
    // in the id must mark the old one as stale.
    EXPECT_EQ(fresh.id().index, tw.id().index);
    tw.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, AWarmPoolStopsGrowing) {
    // Twenty tweens of 0.5 s followed by 0.75 s of frames: all have ended when a burst returns,
    // and their slots are free.
    auto burst = [&] {
        for (int i = 0; i < 20; ++i)
            Tween::LocalMove(t, Vector3(i, 0, 0), 0.5f);
        Frame(3);
    };
    burst();
    // The first burst may grow the pool. Five more of the same size must manage with the slots it
    // left.
    size_t warm = TweenManager::PoolSize();
    for (int i = 0; i < 5; ++i)
        burst();
    EXPECT_EQ(TweenManager::PoolSize(), warm);
}

TEST_F(TweenTest, NullTransformGivesAnInactiveHandle) {
    LogCapture log;
    // The setters are chained straight onto the dead handle: they must accept it without harm, so
    // callers need no check in the middle of a chain.
    Tweener tw = Tween::Move(nullptr, Vector3(), 1).SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(log.Contains("without a transform"));
}
