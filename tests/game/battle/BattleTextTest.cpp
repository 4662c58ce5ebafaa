// The floating number and the icon-beside-text layout.
#include "BattleFixture.h"

#include "engine/assets/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/FollowTextComponent.h"

// Checks two pieces of text display. The floating number is taken from its pool, started with
// ShowMove and stepped frame by frame through growing, rising, fading and its return to the pool.
// The icon layout has its own fixture, which points Resources at the test assets so that a real
// font gives the text a width, and calls the component's Update by hand.
class BattleTextTest : public BattleTest {
protected:
    TextComponent* Take() {
        return NodePoolManager::Instance()->GetNode<TextComponent>(PoolType::TextAnimation);
    }
};

TEST_F(BattleTextTest, TheColourFollowsTheKind) {
    TextComponent* t = Take();
    struct Case {
        DamageType type;
        Color color;
    };
    // The value 7 stands for a kind with no colour of its own, which must fall back to the normal
    // colour.
    for (auto [type, color] :
         {Case{DamageType::Normal, t->NormalColor}, Case{DamageType::Critical, t->CriticalColor},
          Case{DamageType::Recover, t->RecoverColor}, Case{static_cast<DamageType>(7), t->NormalColor}}) {
        EXPECT_EQ(t->GetColorByType(type), color) << static_cast<int>(type);
        t->ShowMove(Vector3::zero(), type);
        EXPECT_EQ(t->lb->color, color);
    }
}

TEST_F(BattleTextTest, GrowsInRisesAndFadesThenGoesBackToItsPool) {
    TextComponent* t = Take();
    Transform* move = t->MoveNode->transform;
    t->ShowMove(Vector3(1, 2, 3), DamageType::Normal);
    EXPECT_EQ(t->transform->position(), Vector3(1, 2, 3));
    EXPECT_GT(Vector3::Dot(t->transform->forward(), camera->transform->forward()), 0.9999f)
        << "faces along the camera";
    // Growing takes 0.2 s, or 12.8 frames at 64 a second. ShowMove takes step 1, giving a scale of
    // about 0.078; six more frames make 7 steps, about 0.547; by step 13 the scale is held at 1.
    EXPECT_NEAR(move->localScale.x, 1.0f / 64.0f / 0.2f, 1e-5f) << "the first grow step is taken at once";
    Battle(6);
    EXPECT_NEAR(move->localScale.x, 7.0f / 64.0f / 0.2f, 1e-5f);
    EXPECT_EQ(move->localPosition, Vector3::zero());
    Battle(8); // the scale reached 1 within 0.2 s; rising begins
    EXPECT_EQ(move->localScale, Vector3::one());
    EXPECT_GT(move->localPosition.y, 0.0f);
    EXPECT_LT(t->lb->color.a, 1.0f);
    Battle(40);
    EXPECT_TRUE(t->node->activeSelf());
    Battle(8); // about 0.9 s in all
    EXPECT_FALSE(t->node->activeSelf());
    EXPECT_NEAR(move->localPosition.y, 1.0f, 1e-5f);
}

class BattleFollowText : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = Resources::root();
        Resources::SetRoot(BULWARK_TEST_ASSETS); // the font
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot(previousRoot);
    }
    std::string previousRoot;
};

TEST_F(BattleFollowText, TheIconEndsSpaceLeftOfTheRenderedTextAndTheGroupStaysCentred) {
    Node* label = Node::Create("label");
    // Kept inactive until text, icon and settings are in place; followNode is then expected to be
    // filled on activation, before the first Update.
    label->SetActive(false);
    label->AddComponent<RectTransform>();
    Text* text = label->AddComponent<Text>();
    text->text = "12345";
    text->fontSize = 30;
    Node* icon = Node::Create("icon", label->transform);
    auto* iconRect = icon->AddComponent<RectTransform>();
    iconRect->sizeDelta = Vector2(40, 40);
    auto* follow = label->AddComponent<FollowTextComponent>();
    follow->space = 6.0f;
    follow->isCenter = true;
    follow->CenterPos = 100.0f;
    label->SetActive(true);
    ASSERT_EQ(follow->followNode.get(), iconRect) << "the first child when none is set";
    EXPECT_EQ(iconRect->anchorMin, Vector2(0.5f, 0.5f));
    follow->Update();
    float r = text->preferredWidth();
    EXPECT_GT(r, 0.0f);
    // With a text width of 80, x is -60 - 6 = -66: the 40 wide icon ends at -46, which is 6 left
    // of the text's edge at -40.
    EXPECT_FLOAT_EQ(iconRect->anchoredPosition.x, (40.0f + r) * -0.5f - 6.0f);
    auto* self = static_cast<RectTransform*>(label->transform);
    // Icon and gap add 46 on the left, so the label moves right by half of that, 23, to keep the
    // whole group centred on 100.
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 100.0f + 23.0f);
    // A hidden icon takes up no room, so the label returns to CenterPos itself.
    icon->SetActive(false);
    follow->Update();
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 100.0f);
}
