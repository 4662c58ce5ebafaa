/*
 * Checks the Animation component playing clips on a single node: by default clip, by name, and on
 * being switched on. SetUp gives it a one-second Shake that moves x and a looping Spin; Play
 * starts a clip, Step advances it, and position, angle, isPlaying and recorded events show the
 * result.
 */
#include "AnimTestSupport.h"
#include "support/EngineFixture.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

class AnimationLegacyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wall = Node::Create("Wall");
        recorder = wall->AddComponent<EventRecorder>();
        anim = wall->AddComponent<Animation>();
        shake = AnimationClip::Create("Shake");
        shake->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1)).AddEvent(0.5f, "Half");
        spin = AnimationClip::Create("Spin");
        spin->SetLoop(true).SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 360));
        // Play() without a name uses this clip; Spin is reached by name.
        anim->clip = shake;
        anim->AddClip(spin);
    }
    float X() const { return wall->transform->localPosition.x; }

    Node* wall = nullptr;
    EventRecorder* recorder = nullptr;
    Animation* anim = nullptr;
    std::shared_ptr<AnimationClip> shake, spin;
};

TEST_F(AnimationLegacyTest, PlaysOnceToTheLastPoseThenStops) {
    EXPECT_FALSE(anim->isPlaying()) << "added after the node was live: nothing to play automatically yet";
    ASSERT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("Shake"));
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_EQ(recorder->Count("Half"), 1);
    // 1.25 s in all, past the one-second end, so the last pose stays and Half is not sent again.
    Step(3, 0.25f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(recorder->Count("Half"), 1);
    ASSERT_TRUE(anim->Play()); // plays again from the start
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(AnimationLegacyTest, PlaysClipsByNameWithTheirWrapModes) {
    ASSERT_TRUE(anim->Play("Spin"));
    Step(6, 0.25f);
    EXPECT_TRUE(anim->IsPlaying("Spin")) << "a looping clip keeps playing";
    // Six steps make 1.5 s: one full turn and half of the next.
    EXPECT_NEAR(wall->transform->localEulerAngles().y, 180, 1e-3f);

    anim->wrapMode = AnimationWrapMode::ClampForever;
    ASSERT_TRUE(anim->Play("Shake"));
    Step(8, 0.25f);
    EXPECT_TRUE(anim->isPlaying()) << "ClampForever holds the end and still plays";
    EXPECT_FLOAT_EQ(X(), 1);

    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());

    LogCapture log;
    EXPECT_FALSE(anim->Play("Jump"));
    EXPECT_TRUE(log.Contains("no clip 'Jump'"));
}

TEST_F(AnimationLegacyTest, PlaysAutomaticallyWhenSwitchedOnAndStopsWhenOff) {
    // The clip was set after the component went live, so the node is switched off and on to
    // trigger automatic play.
    wall->SetActive(false);
    wall->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Shake"));
    anim->SetEnabled(false);
    EXPECT_FALSE(anim->isPlaying());
    // Cleared while off, so that switching on again does not start the clip.
    anim->playAutomatically = false;
    anim->SetEnabled(true);
    EXPECT_FALSE(anim->isPlaying());
    anim->SetEnabled(false);
    EXPECT_FALSE(anim->Play()) << "a component that is off plays nothing";
}
