// The short answers of the UI: an upgraded row glows and its numbers pop, a
// coin landing swells the gold counter and lights its frame, and every one of
// them settles back to the element's own size and switches itself off.
#include "GameUITest.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerManager.h"
#include "game/ui/UIClientInfo.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPulse.h"
#include "game/world/LevelWithCostComponent.h"

namespace {
// The glow frame a pulse made over its element (its last child), or none.
Image* GlowOf(const UIPulse* pulse) {
    if (!pulse || pulse->transform->childCount() == 0) return nullptr;
    Node* last = pulse->transform->GetChild(pulse->transform->childCount() - 1)->node;
    return last->name == "PulseGlow" ? last->GetComponent<Image>() : nullptr;
}
} // namespace

TEST_F(BattleUITest, ACoinLandingSwellsTheCounterAndLightsItsFrameThenSettles) {
    auto* hud = UI::Instance()->GetForm<UIPlay>(true);
    ASSERT_NE(hud, nullptr);
    Node* counter = hud->nd_gold.get();
    ASSERT_NE(counter, nullptr);
    const float rest = counter->transform->localScale.x;
    hud->ShowGetGoldEffect(Vector3(375, 700, 0), 25.0);
    StepSeconds(0.85f); // the coin has landed
    UIPulse* pulse = counter->GetComponent<UIPulse>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_GT(counter->transform->localScale.x, rest);
    Image* glow = GlowOf(pulse);
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->node->activeSelf());
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(counter->transform->localScale.x, rest);
    EXPECT_FALSE(glow->node->activeSelf());
    EXPECT_FALSE(pulse->enabled()) << "a resting counter costs nothing a frame";
}

TEST_F(BattleUITest, AnUpgradeGlowsItsRowAndPopsItsLevel) {
    PlayerInfo::PlayerManager::Instance()->GoldInterface()->AddGold(1e9);
    UI::Instance()->ShowForm<UIClientInfo>(std::string("rampart"));
    Step(30);
    auto* panel = UI::Instance()->GetForm<UIClientInfo>(true);
    ASSERT_NE(panel, nullptr);
    LevelWithCostComponent* row = panel->bloodLevelInfo.get();
    ASSERT_NE(row, nullptr);
    const float rest = row->lb_level->transform->localScale.x;
    row->btn_upgrade->Press();
    Step(6);
    EXPECT_EQ(row->lb_level->text, "LV.2");
    EXPECT_GT(row->lb_level->transform->localScale.x, rest * 1.05f) << "the new level pops";
    Image* glow = GlowOf(row->node->GetComponent<UIPulse>());
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->node->activeSelf()) << "the row glows";
    // A second upgrade during the pop starts again from the rest size.
    row->btn_upgrade->Press();
    StepSeconds(1.0f);
    EXPECT_EQ(row->lb_level->text, "LV.3");
    EXPECT_FLOAT_EQ(row->lb_level->transform->localScale.x, rest);
    EXPECT_FALSE(glow->node->activeSelf());
}
