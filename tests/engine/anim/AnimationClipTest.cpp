/*
 * Checks how keyed curves are evaluated, how a clip gathers curves and events, and how a binding
 * writes sampled values to nodes. The curve and builder tests work on plain objects; the binding
 * tests run on EngineTest with a small node tree. There a clip is filled first, then Bind resolves
 * its paths against a root node, and Sample poses the targets for a given time, so the expected
 * poses can be worked out from the keys.
 */
#include "support/EngineFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipBinding.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ClipCurve, InterpolatesBetweenKeysAndHoldsOutside) {
    AnimationCurve linear({{0, 0}, {1, 10}, {2, 0}});
    AnimationCurve constant({{0, 0}, {1, 10}, {2, 0}}, CurveInterpolation::Constant);
    AnimationCurve smooth({{0, 0}, {1, 10}}, CurveInterpolation::Smooth); // flat tangents: ease in and out
    AnimationCurve sloped({{0, 0, 0, 10}, {1, 10, 10, 0}},
                          CurveInterpolation::Smooth); // tangents of the line

    struct Case {
        const AnimationCurve* curve;
        float time;
        float value;
    };
    // The smooth case at 0.25 follows the cubic 3u^2 - 2u^3: (0.1875 - 0.03125) * 10 = 1.5625.
    // With both tangents at the slope of 10 the cubic becomes the straight line, hence 2.5. A
    // constant curve changes exactly at its key: 0 at 0.99, 10 at 1.
    for (auto [curve, time, value] : {Case{&linear, -1, 0},
                                      {&linear, 0.25f, 2.5f},
                                      {&linear, 1, 10},
                                      {&linear, 1.5f, 5},
                                      {&linear, 9, 0},
                                      {&constant, 0.99f, 0},
                                      {&constant, 1, 10},
                                      {&constant, 1.5f, 10},
                                      {&smooth, 0.5f, 5},
                                      {&smooth, 0.25f, 1.5625f},
                                      {&sloped, 0.25f, 2.5f}})
        EXPECT_NEAR(curve->Evaluate(time), value, 1e-5f) << "t=" << time;

    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    // A time that is not a number holds the last value rather than reading past the keys.
    EXPECT_EQ(linear.Evaluate(std::nanf("")), 0.0f);
}

// Evaluate with a kept segment starts from where it was last time; in any
// order of times, and after the keys change, it must answer as a search does.
TEST(ClipCurve, AnswersTheSameInAnyOrderOfTimesAndAfterTheKeysChange) {
    auto reference = [](const AnimationCurve& c, float t) {
        const std::vector<Keyframe>& k = c.keys;
        // These two returns leave only times strictly between the first and last key, so the loop
        // below stops inside the list and next is at least 1.
        if (t <= k.front().time) return k.front().value;
        if (t >= k.back().time) return k.back().value;
        size_t next = 0;
        while (k[next].time <= t) ++next;
        // next is the first key later than t and the one before it is not later, so the divisor is
        // never zero, even at the doubled key: t = 2 gives next = 4 and the value 9.
        const float u = (t - k[next - 1].time) / (k[next].time - k[next - 1].time);
        return k[next - 1].value + (k[next].value - k[next - 1].value) * u;
    };
    // A key twice at 2: the value jumps there.
    AnimationCurve c({{0, 0}, {1, 4}, {2, 1}, {2, 9}, {3, 3}, {5, -2}});
    const float times[] = {0.1f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 4.9f, 0.2f, 3.0f, 1.99f, 2.01f, 4.0f, 0.9f, 0.0f, 6.0f};
    size_t segment = 1;
    for (float t : times) {
        EXPECT_EQ(c.Evaluate(t, segment), reference(c, t)) << "t=" << t;
        EXPECT_EQ(c.Evaluate(t), reference(c, t)) << "t=" << t;
    }
    // segment is not reset here, so it may still hold a place in the six-key list while three keys
    // remain; Evaluate has to cope with that.
    c.keys.erase(c.keys.begin() + 1, c.keys.begin() + 4); // {0, 0}, {3, 3}, {5, -2}
    for (float t : times)
        EXPECT_EQ(c.Evaluate(t, segment), reference(c, t)) << "after the edit, t=" << t;
}

TEST(ClipCurve, AddKeyKeepsOrderAndReplacesAtTheSameTime) {
    AnimationCurve c;
    c.AddKey(1, 10);
    c.AddKey(0, 0);
    c.AddKey(0.5f, 7);
    c.AddKey(0.5f, 5);
    ASSERT_EQ(c.keys.size(), 3u);
    EXPECT_FLOAT_EQ(c.keys[1].value, 5);
    // Halfway between 5 and 10; had the first value at 0.5 survived, this would be 8.5.
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 7.5f);
}

TEST(ClipBuilder, LengthComesFromKeysAndEventsUnlessSet) {
    auto clip = AnimationClip::Create("Walk");
    clip->AddKey("Body", "localPosition.y", 0, 0)
        .AddKey("Body", "localPosition.y", 0.8f, 1)
        .AddEvent(1.2f, "End");
    // The last key is at 0.8 and the event at 1.2; the later one counts.
    EXPECT_FLOAT_EQ(clip->GetLength(), 1.2f);
    clip->SetLength(2);
    EXPECT_FLOAT_EQ(clip->GetLength(), 2);
    ASSERT_NE(clip->FindCurve("Body", "localPosition.y"), nullptr);
    EXPECT_EQ(clip->FindCurve("Body", "localPosition.x"), nullptr);

    LogCapture log;
    clip->AddKey("Body", "position.y", 0, 1);
    EXPECT_TRUE(log.Contains("unknown property 'position.y'"));
    EXPECT_EQ(clip->curves.size(), 1u);
}

class ClipBindingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Node::Create("Model");
        body = Node::Create("Body", root->transform);
        head = Node::Create("Head", body->transform);
        // A starting rotation other than identity shows whether a clip that keys z alone keeps x
        // and y.
        head->transform->localRotation = Quaternion::Euler(10, 20, 0);
    }
    Node* root = nullptr;
    Node* body = nullptr;
    Node* head = nullptr;
};

TEST_F(ClipBindingTest, SamplesTheNodeAndDescendantsByPath) {
    auto clip = AnimationClip::Create("Pose");
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 4))
        .SetCurve("Body", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3))
        .SetCurve("Body/Head", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90));
    root->transform->localPosition = Vector3(0, 5, 6);

    AnimationClipBinding binding;
    binding.Bind(root, clip, "test");
    binding.Sample(0.5f);

    EXPECT_EQ(root->transform->localPosition, Vector3(2, 5, 6)); // unkeyed channels keep their values
    EXPECT_EQ(body->transform->localScale, Vector3(1, 2, 1));
    // Rotation channels the clip leaves alone keep the bound pose.
    EXPECT_EQ(head->transform->localRotation, Quaternion::Euler(10, 20, 45));
}

TEST_F(ClipBindingTest, ActiveCurveSwitchesTheNode) {
    auto clip = AnimationClip::Create("Blink");
    clip->AddKey("Body", "active", 0, 1).AddKey("Body", "active", 0.5f, 0);
    AnimationClipBinding binding;
    binding.Bind(root, clip, "test");
    binding.Sample(0.25f);
    EXPECT_TRUE(body->activeSelf());
    // Past the last key its value of 0 holds, so the node is off.
    binding.Sample(0.75f);
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(ClipBindingTest, MissingTargetsWarnAndAreSkipped) {
    auto clip = AnimationClip::Create("Broken");
    clip->SetCurve("Tail", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1))
        .SetCurve("Body", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    LogCapture log;
    AnimationClipBinding binding;
    binding.Bind(root, clip, "Model");
    // The warning comes from Bind; the lost target does not stop Body from being sampled below.
    EXPECT_TRUE(log.Contains("'Tail'"));
    binding.Sample(1);
    EXPECT_FLOAT_EQ(body->transform->localPosition.x, 1);
}

TEST_F(ClipBindingTest, AClipDestroyedAfterBindingSamplesNothing) {
    // A raw pointer with no shared_ptr owning it, so DestroyImmediate below can end the clip while
    // the binding still exists.
    auto* clip = new AnimationClip("Owned elsewhere");
    clip->SetCurve("Body", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    AnimationClipBinding binding;
    binding.Bind(root, clip, "Model");
    Object::DestroyImmediate(clip);
    binding.Sample(1);
    // A live clip would have moved x to 1.
    EXPECT_FLOAT_EQ(body->transform->localPosition.x, 0);
}
