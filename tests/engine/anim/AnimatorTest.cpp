#include "AnimTestSupport.h"
#include "support/EngineFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

// A model: root "Model" with a child "Body", an animator and an event recorder
// on the root. Frames are 0.25 s unless a test says otherwise.
class AnimatorTest : public EngineTest {
protected:
    static constexpr float kDt = 0.25f;

    void SetUp() override {
        EngineTest::SetUp();
        model = Node::Create("Model");
        body = Node::Create("Body", model->transform);
        recorder = model->AddComponent<EventRecorder>();
    }

    // A one-second clip raising Body from y 0 to 1, with events.
    static std::shared_ptr<AnimationClip> Rise(bool loop,
                                               std::initializer_list<std::pair<float, const char*>> events) {
        auto clip = AnimationClip::Create("Rise");
        clip->SetLoop(loop).SetLength(1).SetCurve("Body", "localPosition.y",
                                                  AnimationCurve::Linear(0, 0, 1, 1));
        for (auto [time, name] : events)
            clip->AddEvent(time, name);
        return clip;
    }

    // Idle (default, param 0), Walk (1), Attack (2), behaviours logging to `log`.
    Animator* MakeController() {
        Animator* a = model->AddComponent<Animator>();
        a->SetEnabled(false);
        for (auto [name, value] : {std::pair{"Idle", 0}, {"Walk", 1}, {"Attack", 2}}) {
            auto clip = AnimationClip::Create(name);
            clip->SetLength(1).SetLoop(std::string(name) != "Attack");
            a->AddState(name, clip)
                .When("AnimatorState", value)
                .SetTag(std::to_string(value))
                .AddBehaviour<RecordingBehaviour>(&log, name);
        }
        a->SetEnabled(true);
        return a;
    }

    void Frame(int count = 1) { Step(count, kDt); }
    float BodyY() const { return body->transform->localPosition.y; }

    Node* model = nullptr;
    Node* body = nullptr;
    EventRecorder* recorder = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameJumpsSeveral) {
    Animator* a = model->AddComponent<Animator>();
    a->AddState("Rise", Rise(false, {{0, "Start"}, {0.3f, "A"}, {0.35f, "B"}, {1, "End"}}));
    Frame(); // 0 → 0.25: the event at the very start fires
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Start"}));
    Step(1, 0.2f); // 0.25 → 0.45 jumps over A and B: both fire, in order
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Start", "A", "B"}));
    Frame(10); // past the end of a clip that does not loop
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Start", "A", "B", "End"}));
    EXPECT_FLOAT_EQ(BodyY(), 1); // holds its last pose
    EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, LoopingClipsFireAgainEveryPassIncludingPassesAFrameSkips) {
    Animator* a = model->AddComponent<Animator>();
    a->AddState("Rise", Rise(true, {{0, "Start"}, {0.5f, "Mid"}}));
    Frame(4); // exactly one pass: its start and middle
    EXPECT_EQ(recorder->Count("Start"), 1);
    EXPECT_EQ(recorder->Count("Mid"), 1);
    Frame(); // the second pass begins
    EXPECT_EQ(recorder->Count("Start"), 2);
    Time::maximumDeltaTime = 10; // let one frame cover two and a half passes (1.25 → 3.75)
    Step(1, 2.5f);
    EXPECT_EQ(recorder->Count("Mid"), 4);
    EXPECT_EQ(recorder->Count("Start"), 4);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 3.75f, 1e-5f);
    EXPECT_NEAR(BodyY(), 0.75f, 1e-5f);
}

// What an event starts (an arrow loosed) learns how much of the step came
// after the event, in game seconds, so it can make up for it.
TEST_F(AnimatorTest, EventsTellHowFarTheStepRunsPastThem) {
    Animator* a = model->AddComponent<Animator>();
    std::vector<std::pair<std::string, float>> heard;
    recorder->onEvent = [&](const std::string& name) { heard.emplace_back(name, a->timeSinceEvent()); };
    Time::maximumDeltaTime = 10; // frames longer than the cap
    struct Case {
        bool loop;
        float step;                           // one frame of that many seconds
        std::vector<std::pair<std::string, float>> expected;
    };
    for (const Case& c : {
             // Twice as fast: 0.25 s moves the clip 0 -> 0.5; A at 0.3 lies 0.1 s back.
             Case{false, 0.25f, {{"Start", 0.25f}, {"A", 0.1f}, {"B", 0.075f}}},
             // One frame over the whole clip and past its end: End lies 0.5 s back.
             Case{false, 1.0f, {{"Start", 1.0f}, {"A", 0.85f}, {"B", 0.825f}, {"End", 0.5f}}},
             // Looping: each pass's events, the later passes nearer the step's end.
             Case{true, 0.75f, {{"Start", 0.75f}, {"A", 0.6f}, {"B", 0.575f}, {"End", 0.25f}, {"Start", 0.25f},
                                {"A", 0.1f}, {"B", 0.075f}}},
         }) {
        a->states.clear();
        a->AddState("Rise", Rise(c.loop, {{0, "Start"}, {0.3f, "A"}, {0.35f, "B"}, {1, "End"}}));
        a->speed = 2;
        a->Rebind();
        a->Play("Rise");
        heard.clear();
        Step(1, c.step);
        ASSERT_EQ(heard.size(), c.expected.size()) << "loop " << c.loop << " step " << c.step;
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].first, c.expected[i].first) << i;
            EXPECT_NEAR(heard[i].second, c.expected[i].second, 1e-5f) << heard[i].first << " (" << i << ")";
        }
        EXPECT_FLOAT_EQ(a->timeSinceEvent(), 0.0f) << "only while an event is sent";
    }
}

TEST_F(AnimatorTest, SpeedsScaleTimeAndTimeScaleZeroStandsStill) {
    Animator* a = model->AddComponent<Animator>();
    a->AddState("Rise", Rise(false, {{0.5f, "Mid"}})).SetSpeed(0.5f);
    a->speed = 2; // overall × state: 1
    Frame();
    EXPECT_FLOAT_EQ(BodyY(), 0.25f);

    Time::timeScale = 0;
    Frame(8);
    EXPECT_FLOAT_EQ(BodyY(), 0.25f);
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);

    a->updateMode = AnimatorUpdateMode::UnscaledTime; // real time goes on
    Frame();
    EXPECT_FLOAT_EQ(BodyY(), 0.5f);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Mid"}));
}

TEST_F(AnimatorTest, ParametersSelectTheState) {
    Animator* a = MakeController();
    Frame();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    struct Case {
        int value;
        const char* state;
    };
    // 7 selects nothing: Walk's condition fails, so the default state plays.
    for (auto [value, state] : {Case{1, "Walk"}, {2, "Attack"}, {0, "Idle"}, {1, "Walk"}, {7, "Idle"}}) {
        std::string before(a->GetCurrentAnimatorStateInfo().name());
        a->SetInteger("AnimatorState", value);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name(), before)
            << "switches wait for the animator's update";
        Frame();
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName(state)) << value;
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsTag(std::to_string(value == 7 ? 0 : value))) << value;
    }
    EXPECT_EQ(a->GetInteger("AnimatorState"), 7);
}

TEST_F(AnimatorTest, BehavioursHearTheOldStateLeaveBeforeTheNewOneEnters) {
    Animator* a = MakeController();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle"})); // entered on enable
    a->SetInteger("AnimatorState", 2);
    Frame();
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Attack", "exit Attack",
                                             "enter Idle"}));
    EXPECT_EQ(a->GetInteger("AnimatorState"), 0) << "switching off resets the parameters";
}

TEST_F(AnimatorTest, RequestingThePlayingStateAgainDoesNotRestartIt) {
    Animator* a = MakeController();
    a->SetInteger("AnimatorState", 2);
    Frame(2);
    a->SetInteger("AnimatorState", 2);
    Frame();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Attack"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
    EXPECT_EQ(log.size(), 3u); // enter Idle, exit Idle, enter Attack
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceAndRestartsIt) {
    Animator* a = model->AddComponent<Animator>();
    a->AddState("Idle", Rise(true, {}));
    a->AddState("Jump", Rise(false, {{0.5f, "Land"}})).AddBehaviour<RecordingBehaviour>(&log, "Jump");
    Frame();
    a->Play("Jump", 0.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Jump"));
    EXPECT_FLOAT_EQ(BodyY(), 0.25f); // posed at once
    Frame(2);
    EXPECT_EQ(recorder->Count("Land"), 1);
    a->Play("Jump");
    Frame(2);
    EXPECT_EQ(recorder->Count("Land"), 2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Jump"))
        << "a state without a condition keeps playing";
    EXPECT_EQ(log, (std::vector<std::string>{"enter Jump", "exit Jump", "enter Jump"}));

    LogCapture capture;
    a->Play("Fly");
    EXPECT_TRUE(capture.Contains("no state 'Fly'"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Jump"));
}

TEST_F(AnimatorTest, UnknownParametersAreRefusedWithAWarning) {
    Animator* a = MakeController();
    LogCapture capture;
    a->SetInteger("AnimatorStat", 1);
    EXPECT_TRUE(capture.Contains("no parameter 'AnimatorStat'"));
    EXPECT_FALSE(a->HasParameter("AnimatorStat"));
    EXPECT_EQ(a->GetInteger("AnimatorStat"), 0);
}

TEST_F(AnimatorTest, AReceiverThatSwitchesTheModelOffStopsTheRestOfTheEvents) {
    Animator* a = model->AddComponent<Animator>();
    a->AddState("Die", Rise(false, {{0.1f, "DieEnd"}, {0.2f, "After"}}));
    recorder->onEvent = [this](const std::string& name) {
        if (name == "DieEnd") model->SetActive(false);
    };
    Frame();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"DieEnd"}));
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo().valid());
    model->SetActive(true); // back from the pool: starts over
    Frame();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"DieEnd", "DieEnd"}));
}

TEST_F(AnimatorTest, EventsGoOnlyToReceiversOnTheAnimatorsNode) {
    auto* other = body->AddComponent<EventRecorder>();
    Animator* a = model->AddComponent<Animator>();
    a->AddState("Rise", Rise(false, {{0.1f, "Hit"}}));
    auto* second = model->AddComponent<EventRecorder>();
    second->SetEnabled(false);
    Frame();
    EXPECT_EQ(recorder->Count("Hit"), 1);
    EXPECT_TRUE(other->events.empty());
    EXPECT_TRUE(second->events.empty()) << "disabled receivers hear nothing";
}

TEST_F(AnimatorTest, RebindFindsTargetsAddedLaterAndReturnsToTheDefaultState) {
    Node::DestroyImmediate(body);
    Animator* a = model->AddComponent<Animator>();
    a->AddState("Idle", Rise(true, {}));
    a->AddState("Walk", Rise(true, {})).When("AnimatorState", 1);
    LogCapture capture;
    Frame();
    body = Node::Create("Body", model->transform);
    a->SetInteger("AnimatorState", 1);
    Frame();
    EXPECT_FLOAT_EQ(BodyY(), 0) << "not bound yet";
    a->Rebind();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(a->GetInteger("AnimatorState"), 0);
    Frame();
    EXPECT_FLOAT_EQ(BodyY(), 0.25f);
}
