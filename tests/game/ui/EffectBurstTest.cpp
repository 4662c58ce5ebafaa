// The effect window's coin and diamond bursts: ten pieces from a reward's
// screen point to a counter, back in their pool once they land, and a
// warning instead of a burst when the window has no template for them.
#include "GameUITest.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIPlay.h"

class EffectBurstTest : public BattleUITest {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use effect and
    // target without checking them again.
    void SetUp() override {
        BattleUITest::SetUp();
        effect = UI::Instance()->GetForm<UIEffect>(true);
        ASSERT_NE(effect, nullptr);
        ASSERT_TRUE(UI::Instance()->IsShown<UIEffect>());
        target = UI::Instance()->EffectInterface;
        ASSERT_NE(target, nullptr);
    }
    // Pieces in flight. GetList holds what the pool has handed out and PoolList what rests in it,
    // so a landed piece moves from the first to the second.
    static size_t Out(const std::unique_ptr<FlyEffect>& fx) { return fx->flyPool->GetList.size(); }
    UIEffect* effect = nullptr;
    IEffectInterface* target = nullptr;
};

TEST_F(EffectBurstTest, TenCoinsFlyToTheCounterAndReturnToTheirPool) {
    // Member pointers let one body run for both currencies: the call that starts the burst, the
    // effect that owns the pool, and the counter it flies to.
    struct Case {
        const char* name;
        void (UIEffect::*show)(Vector2, Vector2);
        std::unique_ptr<FlyEffect> UIEffect::*fx;
        Vector2 (IEffectInterface::*end)();
    };
    for (auto c : {Case{"gold", &UIEffect::ShowGoldEffect, &UIEffect::goldEffect,
                        &IEffectInterface::GoldEffectScreenPoint},
                   Case{"diamond", &UIEffect::ShowDiamondEffect, &UIEffect::diamondEffect,
                        &IEffectInterface::DiamondEffectScreenPoint}}) {
        ASSERT_TRUE(effect->*c.fx) << c.name;
        const Vector2 end = (target->*c.end)();
        (effect->*c.show)(Vector2(375, 500), end);
        // Counted before any step, so all ten pieces are taken from the pool by the call itself
        // and not one by one over the next frames.
        EXPECT_EQ(Out(effect->*c.fx), 10u) << c.name;
        // The pieces start at the reward's point, in the window's plane (the first step has moved them a little).
        Vector2 startLocal;
        // The pieces' localPosition is in the window's own plane, so the screen point has to be
        // converted before the two can be compared.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(effect->rectTransform.get(),
                                                                             Vector2(375, 500), nullptr,
                                                                             startLocal));
        Node* first = (effect->*c.fx)->flyPool->GetList.front().get();
        EXPECT_NEAR(first->transform->localPosition.x, startLocal.x, 5.0f) << c.name;
        EXPECT_NEAR(first->transform->localPosition.y, startLocal.y, 5.0f) << c.name;
        StepSeconds(0.6f);
        EXPECT_EQ(Out(effect->*c.fx), 10u) << c.name << ": still in flight at 0.6 s";
        // This brings the clock to 0.8 s after the burst, past the last landing. The pool must be
        // empty again before the next currency's turn.
        StepSeconds(0.2f);
        EXPECT_EQ(Out(effect->*c.fx), 0u) << c.name << ": all landed after 0.7 s";
    }
}

TEST_F(EffectBurstTest, OverlappingBurstsShareThePool) {
    effect->ShowGoldEffect(Vector2(100, 400), target->GoldEffectScreenPoint());
    StepSeconds(0.3f);
    // The second burst starts 0.3 s after the first, so both are out together and the pool has to
    // supply 20 pieces.
    effect->ShowGoldEffect(Vector2(600, 400), target->GoldEffectScreenPoint());
    EXPECT_EQ(Out(effect->goldEffect), 20u);
    // Now 0.8 s after the first burst and 0.5 s after the second: the first ten are back and the
    // other ten still fly.
    StepSeconds(0.5f);
    EXPECT_EQ(Out(effect->goldEffect), 10u) << "the first burst has landed";
    // The second burst is now 0.8 s old, so its pieces have landed as well.
    StepSeconds(0.3f);
    EXPECT_EQ(Out(effect->goldEffect), 0u);
    // All 20 pieces rest in the pool. Landed pieces are kept for later bursts instead of being
    // destroyed.
    EXPECT_EQ(effect->goldEffect->flyPool->PoolList.size(), 20u) << "the pool grew to what was out at once";
}

TEST_F(EffectBurstTest, AWindowWithoutTemplatesWarnsAndShowsNothing) {
    Node* bare = Node::Create("BareEffect");
    auto* rect = bare->AddComponent<RectTransform>();
    rect->sizeDelta = Vector2(750, 1334);
    auto* fx = bare->AddComponent<UIEffect>();
    Step();
    // Created after the step, so that anything logged while the bare window starts up stays out of
    // the count of two warnings.
    LogCapture log;
    fx->ShowGoldEffect(Vector2(0, 0), Vector2(10, 10));
    fx->ShowDiamondEffect(Vector2(0, 0), Vector2(10, 10));
    EXPECT_TRUE(log.Contains("goldEffect is not init"));
    EXPECT_TRUE(log.Contains("diamondEffect is not init"));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST_F(EffectBurstTest, ABurstFromAWindowsNodeStartsWhereTheNodeShows) {
    Node* from = UI::Instance()->GetForm<UIPlay>(true)->btn_Rampart.get();
    ASSERT_NE(from, nullptr);
    const Vector2 shown = UIEffect::ScreenPointOf(from);
    // 375 is half of a 750 wide screen. Screen points count y upwards from the bottom, so a small
    // y is low on the screen.
    EXPECT_GT(shown.x, 375.0f) << "the rampart button is on the right";
    EXPECT_LT(shown.y, 300.0f) << "and at the bottom";
    // Only the node is passed: the call finds the effect window and the counter by itself. The
    // count on the next line shows that it used the window this fixture holds.
    UIEffect::FlyDiamondFrom(from);
    ASSERT_EQ(Out(effect->diamondEffect), 10u);
    Vector2 startLocal;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(effect->rectTransform.get(), shown, nullptr,
                                                                         startLocal));
    // Read without a step in between, while the pieces are still near their start. The margin of 5
    // units allows for a small first movement.
    const Vector3 first = effect->diamondEffect->flyPool->GetList.front()->transform->localPosition;
    EXPECT_NEAR(first.x, startLocal.x, 5.0f);
    EXPECT_NEAR(first.y, startLocal.y, 5.0f);
}
