// AnimatorInfo and the state behaviour: requests, refusals and speeds.
#include "support/EngineFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "game/battle/AnimationEvent.h"
#include "game/battle/AnimationStateMachineBehaviour.h"
#include "game/battle/AnimatorInfo.h"
#include "game/battle/MonsterAnimatorState.h"

#include <string>
#include <vector>

namespace {
// Records what an animation event delivers: the arguments in order of arrival and the node passed
// with the last one. A test can then tell a dropped event, which leaves the list empty, from a
// forwarded one.
struct Receiver : IAnimationInter {
    std::vector<std::string> events;
    Node* from = nullptr;
    void OnModelAnimationEvent(Node* animation, const std::string& arg) override {
        from = animation;
        events.push_back(arg);
    }
};
} // namespace

// Gives each test one model whose states s0, s1 and s2 are chosen by the integer parameter
// "AnimatorState" being 0, 1 or 2. The clips last one second, so a normalized time of 0.5 is also
// half a second of play.
class BattleAnimatorInfoTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        model = Node::Create("model");
        animator = model->AddComponent<Animator>();
        for (int i = 0; i < 3; ++i) {
            auto clip = AnimationClip::Create("s" + std::to_string(i));
            clip->SetLength(1.0f).SetLoop(i == 0);
            if (i == 2) clip->AddEvent(0.5f, "Hit");
            AnimatorState& s = animator->AddState("s" + std::to_string(i), clip).When("AnimatorState", i);
            // State 2 carries no behaviour: no request can start it.
            if (i < 2) s.AddBehaviour<AnimationStateMachineBehaviour>()->tag = std::to_string(i);
        }
        info = std::make_unique<AnimatorInfo<MonsterAnimatorState>>(animator, "AnimatorState");
        // One frame lets the animator settle in s0, the state that matches 0, before a test makes
        // its first request.
        Step(1);
    }
    Node* model = nullptr;
    Animator* animator = nullptr;
    std::unique_ptr<AnimatorInfo<MonsterAnimatorState>> info;
};

TEST_F(BattleAnimatorInfoTest, ARequestForThePlayingStateDoesNotRestartIt) {
    EXPECT_TRUE(info->SetAnimationState(1));
    Step(30);
    // The time is kept from before the repeated request. A restart would bring it back near zero,
    // so the later comparison with t would fail.
    float t = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    EXPECT_GT(t, 0.4f);
    EXPECT_TRUE(info->SetAnimationState(1)) << "the parameter holds it already";
    Step(1);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, t) << "not restarted";
    EXPECT_EQ(info->AnimationState(), MonsterAnimatorState::Walk);
}

TEST_F(BattleAnimatorInfoTest, AStateNoBehaviourNamesAnswersWhetherTheParameterHoldsIt) {
    EXPECT_FALSE(info->SetAnimationState(2));
    // The refused request must leave the parameter alone: it still reads 0, not 2.
    EXPECT_EQ(info->CurrentState(), 0);
    // Writing the parameter directly goes round the refusal. The same request then succeeds
    // because the value is already 2, while 9 has no state and does not match the parameter
    // either.
    animator->SetInteger("AnimatorState", 2);
    EXPECT_TRUE(info->SetAnimationState(2));
    EXPECT_FALSE(info->SetAnimationState(9));
}

TEST_F(BattleAnimatorInfoTest, ASpeedAppliesFromTheNextRequest) {
    info->SetAnimationSpeed(MonsterAnimatorState::Walk, 2.5f);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    info->SetAnimationState(MonsterAnimatorState::Walk);
    // No frame is stepped between the request and this check, so the request itself has to write
    // the speed.
    EXPECT_FLOAT_EQ(animator->speed, 2.5f);
    Step(1); // Walk plays, Idle has been left
    EXPECT_TRUE(info->SetAnimationState(MonsterAnimatorState::Idle));
    EXPECT_FLOAT_EQ(animator->speed, 1.0f) << "states without an entry play at 1";
}

TEST_F(BattleAnimatorInfoTest, TheBehaviourTracksWhetherItsStateIsPlaying) {
    auto behaviours = animator->GetBehaviours<AnimationStateMachineBehaviour>();
    ASSERT_EQ(behaviours.size(), 2u);
    EXPECT_FALSE(behaviours[0]->isExit) << "Idle plays";
    // s1 has not been entered yet, so the flag must read true before the first entry and not only
    // after a state has been left.
    EXPECT_TRUE(behaviours[1]->isExit);
    info->SetAnimationState(1);
    Step(1);
    EXPECT_TRUE(behaviours[0]->isExit);
    EXPECT_FALSE(behaviours[1]->isExit);
}

TEST_F(BattleAnimatorInfoTest, AnimationEventsReachTheReceiverOrAreDropped) {
    auto* relay = model->AddComponent<AnimationEvent>();
    animator->SetInteger("AnimatorState", 2);
    Step(40); // the event at 0.5 s, no receiver yet
    Receiver receiver;
    relay->sendTarget = &receiver;
    // The parameter is still 2 from above, so changing it could not start the clip again. Play
    // does, and the clip passes 0.5 s a second time, now with a receiver.
    animator->Play("s2");
    Step(40);
    // Exactly one "Hit" proves that the event fired without a receiver was dropped and not kept
    // for later delivery.
    ASSERT_EQ(receiver.events, std::vector<std::string>{"Hit"});
    EXPECT_EQ(receiver.from, model);
}
