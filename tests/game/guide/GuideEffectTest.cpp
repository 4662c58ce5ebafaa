// The finger of a guide in the guide window: where it shows for taps and
// drags, how fast it slides, when it hides and comes back, and what the
// window does with a guide handed to it twice or after it was shown again.
#include "../ui/GameUITest.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/guide/BaseGuideManager.h"
#include "game/guide/GuideEffect.h"
#include "game/ui/UI.h"
#include "game/ui/UIGuide.h"
#include "game/world/GuideType.h"

#include <cmath>

namespace {
// Never reports a step as done and always lets the guide go on, so a step ends only when a test
// calls CompleteGuide.
struct Owner : IGuideChangeInfoInterface<GuideType> {
    bool CheckGuideComplete(GuideType) const override { return false; }
    bool IsCanEnterNextGuideType(GuideType) const override { return true; }
};

// A part that answers taps and drags wherever the test says.
struct Part : IGuidePressInterface<GuideType>, IGuideMoveInterface<GuideType> {
    bool canShow = true;
    // The tap point lies away from both drag points, so a finger placed by the wrong gesture is
    // caught. The drag runs 200 units along x at a constant y, which makes the distances in the
    // tests easy to work out.
    Vector3 press{200, 300, 0}, from{100, 500, 0}, to{300, 500, 0};
    // Seconds for one pass from start to end; with 200 units that is 400 units a second, or about
    // 6.7 a frame at 60 frames a second.
    float time = 0.5f;
    bool CanShowGuide(GuideType) const override { return canShow; }
    Vector3 GetStartPos(GuideType) const override { return press; }
    void GetMoveInfo(GuideType, Vector3& startPos, Vector3& endPos, float& t) const override {
        startPos = from;
        endPos = to;
        t = time;
    }
};

// A lead-in that taps wherever the test says.
struct LeadIn : IGuideLeadInInterface<GuideType> {
    bool canShow = true;
    // Differs from the part's points, so a test can tell whether the lead-in or the step itself
    // placed the finger.
    Vector3 at{250, 150, 0};
    bool CanShowLeadIn(GuideType) const override { return canShow; }
    Vector3 GetLeadInPos(GuideType) const override { return at; }
};

// A guide whose every step is shown the same way.
class TestGuide final : public BaseGuideManager<GuideType> {
public:
    // Bind runs in this body and not in the base constructor because GuideMethodOf is virtual and
    // reads method: during base construction the override is not yet reachable and the field is
    // not yet set.
    TestGuide(Owner* owner, FingerGuideMethod m) : BaseGuideManager(GuideType::AddArrow, "finger_test", owner), method(m) {
        Bind();
    }
    FingerGuideMethod method;

protected:
    FingerGuideMethod GuideMethodOf(GuideType) const override { return method; }
};
} // namespace

class GuideEffectTest : public BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        window = UI::Instance()->GetForm<UIGuide>();
        ASSERT_NE(window, nullptr);
    }
    // The window follows a new guide of this method, the part registered for its first two steps.
    TestGuide& Follow(FingerGuideMethod method) {
        // Both steps get their part before the window sees the guide, since ShowGuide polls at
        // once and the tests expect the finger without a frame in between. The returned reference
        // is valid until guide is replaced.
        guide = std::make_unique<TestGuide>(&owner, method);
        guide->SetGuideInterfaceInfo(GuideType::AddArrow, &part);
        guide->SetGuideInterfaceInfo(GuideType::AddHeroArrow, &part);
        window->ShowGuide(guide.get());
        return *guide;
    }
    const IGuideEffect* Effect() const { return window->GetGuideEffect("finger_test"); }
    // Measures in the screen plane only; the z of the world-style point is ignored.
    static float Distance(Vector2 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    UIGuide* window = nullptr;
    Owner owner;
    Part part;
    // Declared after owner and part, so it is destroyed before them; it keeps pointers to both.
    std::unique_ptr<TestGuide> guide;
};

TEST_F(GuideEffectTest, TheFingerComesFromItsPoolUnderTheWindowAtTheSizeOfAPointer) {
    // Never handed to the window, so nothing polls this follower and the finger can be seen in its
    // initial state. The guide is declared first so that it outlives the effect pointing at it.
    TestGuide standalone(&owner, FingerGuideMethod::GuidePress);
    GuideEffect<GuideType> effect(&standalone, window->rectTransform.get());
    ASSERT_NE(effect.finger.get(), nullptr);
    EXPECT_EQ(effect.finger->transform->parent(), window->rectTransform.get());
    EXPECT_FALSE(effect.finger->activeSelf()) << "hidden until the guide is polled";
    EXPECT_FLOAT_EQ(effect.finger->transform->localScale.x, 0.8f);
}

TEST_F(GuideEffectTest, ATapStepShowsTheFingerAtItsPointAndHidesItTheFrameTheStepIsDone) {
    TestGuide& g = Follow(FingerGuideMethod::GuidePress);
    ASSERT_NE(Effect(), nullptr);
    ASSERT_TRUE(Effect()->FingerShown()) << "the first poll runs at once";
    EXPECT_EQ(Effect()->ShownMethod(), FingerGuideMethod::GuidePress);
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.press), 0.5f);
    Step(5);
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.press), 0.5f) << "a tap stays where it is";

    // Completing marks the step but does not leave it, so the next frame's poll finds a done step
    // and hides the finger.
    g.CompleteGuide(GuideType::AddArrow);
    Step();
    EXPECT_FALSE(Effect()->FingerShown());
    // Moved while the finger is hidden, so finding it there proves that the point is read again
    // for the new step. Follow registered the same part for that step too.
    part.press = Vector3(400, 600, 0);
    g.OnUpdate(); // the step moves on
    Step();
    ASSERT_TRUE(Effect()->FingerShown());
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.press), 0.5f) << "at the next step's point";
}

TEST_F(GuideEffectTest, ADragSlidesAtItsPaceAndStartsAgainFromItsStart) {
    Follow(FingerGuideMethod::GuideMove);
    ASSERT_TRUE(Effect()->FingerShown());
    EXPECT_EQ(Effect()->ShownMethod(), FingerGuideMethod::GuideMove);
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.from), 0.5f);
    EXPECT_LT(Distance(Effect()->StartScreenPoint(), part.from), 0.5f);
    EXPECT_LT(Distance(Effect()->EndScreenPoint(), part.to), 0.5f);
    // About 200 units, which makes the tolerance pass / 25 about 8: slightly more than the 6.7
    // covered in one frame, so being a single frame early or late still passes.
    const float pass = Distance(Effect()->StartScreenPoint(), part.to) + 0.0f;
    Step(15); // a quarter second: half way
    EXPECT_NEAR(Distance(Effect()->FingerScreenPoint(), part.from), pass / 2, pass / 25);
    Step(15); // half a second: at the end
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.to), pass / 25);
    // 32 frames are just past the half second of one pass, so the finger must have jumped back to
    // the start and not turned round.
    Step(2);
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.from), pass / 25) << "back at the start";
    // 60 frames in all make one second, which is two full passes, so it is at the end again.
    Step(28);
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.to), pass / 25) << "and again";
}

TEST_F(GuideEffectTest, ABackAndForthDragReachesTheEndAfterOnePassAndTheStartAfterTwo) {
    Follow(FingerGuideMethod::GuideMoveRepeating);
    ASSERT_TRUE(Effect()->FingerShown());
    const float pass = Distance(Effect()->StartScreenPoint(), part.to);
    // Half a second is one pass. Unlike the plain drag, the finger then turns round: 15 more
    // frames bring it half way back, 16 more to the start, and 30 more to the end once again.
    Step(30);
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.to), pass / 25);
    Step(15);
    EXPECT_NEAR(Distance(Effect()->FingerScreenPoint(), part.to), pass / 2, pass / 25) << "on its way back";
    Step(16);
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.from), pass / 25);
    Step(30);
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.to), pass / 25);
}

TEST_F(GuideEffectTest, AFingerThatMayNotShowHidesAndRestartsAtTheFreshPoint) {
    Follow(FingerGuideMethod::GuidePress);
    ASSERT_TRUE(Effect()->FingerShown());
    part.canShow = false; // not enough gold, say
    // The part is asked each frame, so a refusal takes effect without the step changing or the
    // guide being handed over again.
    Step();
    EXPECT_FALSE(Effect()->FingerShown());
    // Changed during the refusal; the finger has to reappear here and not at the point it was
    // hidden at.
    part.press = Vector3(500, 900, 0);
    part.canShow = true;
    Step();
    ASSERT_TRUE(Effect()->FingerShown());
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), part.press), 0.5f);
}

TEST_F(GuideEffectTest, AStepWithoutAPartShowsNoFinger) {
    // Built by hand because Follow would register the part.
    guide = std::make_unique<TestGuide>(&owner, FingerGuideMethod::GuidePress);
    window->ShowGuide(guide.get());
    Step(3);
    // The follower exists from the start, even with nothing to point at; that is what lets a late
    // registration be noticed on the next frame.
    ASSERT_NE(Effect(), nullptr);
    EXPECT_FALSE(Effect()->FingerShown());
    guide->SetGuideInterfaceInfo(GuideType::AddArrow, &part); // registered late
    Step();
    EXPECT_TRUE(Effect()->FingerShown());
}

TEST_F(GuideEffectTest, AGuideHandedOverTwiceIsFollowedOnce) {
    TestGuide& g = Follow(FingerGuideMethod::GuidePress);
    const IGuideEffect* first = Effect();
    LogCapture log;
    window->ShowGuide(&g);
    EXPECT_TRUE(log.Contains("guide is beginning"));
    // The same object is still there, so the second hand-over neither replaced the follower nor
    // reset what it was showing.
    EXPECT_EQ(Effect(), first);
    Step();
    EXPECT_TRUE(Effect()->FingerShown());
}

TEST_F(GuideEffectTest, AWindowShownAgainGoesOnFollowingItsGuides) {
    TestGuide& g = Follow(FingerGuideMethod::GuideMove);
    ASSERT_TRUE(Effect()->FingerShown());
    // Effect() goes through the saved window pointer after this, so closing has to keep the form
    // and its followers alive.
    UI::Instance()->CloseForm<UIGuide>();
    Step(2);
    EXPECT_FALSE(Effect()->FingerShown()) << "no finger left frozen while closed";
    UI::Instance()->ShowForm<UIGuide>();
    Step();
    ASSERT_TRUE(Effect()->FingerShown());
    // Five frames cover roughly 33 units; the low bound of 1 asks only that the finger moves, not
    // for an exact pace.
    Step(5);
    EXPECT_GT(Distance(Effect()->FingerScreenPoint(), part.from), 1.0f) << "it slides again";
    g.CompleteGuide(GuideType::AddArrow);
    Step();
    EXPECT_FALSE(Effect()->FingerShown()) << "and is polled again";
}

TEST_F(GuideEffectTest, AFollowerWithoutAGuideSaysSoEveryFrame) {
    LogCapture log;
    // The step type is spelled out because it cannot be deduced from nullptr. Three errors follow:
    // one from the immediate poll and one from each of the two frames.
    window->ShowGuide<GuideType>(nullptr);
    Step(2);
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    EXPECT_TRUE(log.Contains("guideInfo is null"));
}

TEST_F(GuideEffectTest, ALeadInTapsWhileTheStepCannotPointAndGivesWayToIt) {
    LeadIn lead;
    TestGuide& g = Follow(FingerGuideMethod::GuideMove);
    // Registered after the guide is already followed, and for AddArrow alone.
    g.SetGuideLeadInInfo(GuideType::AddArrow, &lead);
    part.canShow = false;
    Step();
    ASSERT_TRUE(Effect()->FingerShown());
    EXPECT_TRUE(Effect()->LeadingIn());
    // The lead-in is shown as a tap although the guide's own method is a drag, so the shown method
    // can differ from the step's.
    EXPECT_EQ(Effect()->ShownMethod(), FingerGuideMethod::GuidePress);
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), lead.at), 0.5f);

    // The step's own part goes first, with its own gesture.
    part.canShow = true;
    Step();
    EXPECT_FALSE(Effect()->LeadingIn());
    EXPECT_EQ(Effect()->ShownMethod(), FingerGuideMethod::GuideMove);
    EXPECT_LT(Distance(Effect()->StartScreenPoint(), part.from), 0.5f);
    // And back to the lead-in, read afresh, when it may not.
    part.canShow = false;
    // Moved while the step's own drag is on screen, so a point remembered from the first lead-in
    // would be caught.
    lead.at = Vector3(260, 170, 0);
    Step();
    EXPECT_TRUE(Effect()->LeadingIn());
    EXPECT_LT(Distance(Effect()->FingerScreenPoint(), lead.at), 0.5f);

    // Nothing while the lead-in may not show either, nor once the step is done.
    lead.canShow = false;
    Step();
    EXPECT_FALSE(Effect()->FingerShown());
    lead.canShow = true;
    // The lead-in may show again here, so it is the completed step alone that keeps the finger
    // hidden.
    g.CompleteGuide(GuideType::AddArrow);
    Step();
    EXPECT_FALSE(Effect()->FingerShown());
    // A part that goes away takes its lead-in with it.
    g.OnUpdate(); // on to the next step, which has no lead-in
    // lead is local to this test while the guide belongs to the fixture and lives longer, so the
    // pointer must be dropped before lead goes out of scope.
    g.RemoveGuideLeadInInfo(&lead);
    EXPECT_EQ(g.LeadInOf(GuideType::AddArrow), nullptr);
}

TEST_F(GuideEffectTest, NearTheRightEdgeTheHandPointsFromTheLeft) {
    Follow(FingerGuideMethod::GuidePress);
    const IGuideEffect* effect = Effect();
    ASSERT_NE(effect, nullptr);
    // The finger object is not reached through the interface here; the cast holds because the
    // guide followed is one of GuideType.
    auto* follower = static_cast<const GuideEffect<GuideType>*>(effect);
    EXPECT_FLOAT_EQ(follower->finger->transform->localScale.x, 0.8f) << "in the middle of the screen";
    Vector3 corners[4];
    window->rectTransform->GetWorldCorners(corners);
    // 20 units inside the window's right edge, taken from the corner's screen position so that the
    // test does not depend on the window's width.
    part.press = Vector3(RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]).x - 20.0f, 300.0f, 0.0f);
    // One hidden frame makes the follower place the finger anew, which is when the changed point
    // and the side of the hand are taken up.
    part.canShow = false;
    Step();
    part.canShow = true;
    Step();
    ASSERT_TRUE(effect->FingerShown());
    EXPECT_LT(Distance(effect->FingerScreenPoint(), part.press), 0.5f) << "the tip stays on the point";
    // The negative x scale mirrors the hand, while y keeps its sign, so it flips sideways and
    // stays upright.
    EXPECT_FLOAT_EQ(follower->finger->transform->localScale.x, -0.8f);
    EXPECT_FLOAT_EQ(follower->finger->transform->localScale.y, 0.8f);
}
