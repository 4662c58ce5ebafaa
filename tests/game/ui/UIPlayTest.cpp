// The battle HUD: coins that are credited when they arrive, the layout of
// the board and hero slots, the wave bar, the health bar, the buttons and
// the tutorial's hooks.
#include "GameUITest.h"

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerManager.h"
#include "game/pool/BasePoolComponent.h"
#include "engine/ui/Button.h"
#include "game/ui/UIClientHero_Child.h"
#include "game/ui/UIClientInfo.h"
#include "game/layout/LayoutComponent.h"
#include "game/ui/UIHeroInfo.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPlayHero_Child.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/GuideType.h"
#include "game/world/HeroInfo.h"
#include "game/world/LevelWithCostComponent.h"
#include "game/world/WorldManager.h"

class HudTest : public BattleUITest {
protected:
    // The boot has already shown the HUD, so the tests work on the live window and the world's own
    // rampart data.
    void SetUp() override {
        BattleUITest::SetUp();
        hud = UI::Instance()->GetForm<UIPlay>(true);
        ASSERT_NE(hud, nullptr);
        base = WorldManager::Instance()->GetClientInfo();
    }
    // Reads the balance from the world each time, never from the label, so the tests see when gold
    // is really credited.
    double Gold() const { return base->Gold(); }
    Vector3 Centre() const { return Vector3(375, 700, 0); }
    UIPlay* hud = nullptr;
    ClientInfo* base = nullptr;
};

// The coin lands between 0.75 s and 0.85 s. The amount is credited by the landing and not by the
// call that starts the flight.
TEST_F(HudTest, KillGoldIsCreditedWhenTheCoinArrives) {
    const double before = Gold();
    hud->ShowGetGoldEffect(Centre(), 25.0);
    StepSeconds(0.75f);
    EXPECT_DOUBLE_EQ(Gold(), before);
    StepSeconds(0.1f);
    EXPECT_DOUBLE_EQ(Gold(), before + 25.0);
    EXPECT_TRUE(hud->monsterGoldPool->GetList.empty()) << "the coin went back to its pool";
}

TEST_F(HudTest, CoinsInFlightAreLostWhenTheHudCloses) {
    const double before = Gold();
    hud->ShowGetGoldEffect(Centre(), 25.0);
    hud->ShowGetDiamondEffect(Centre(), 2);
    StepSeconds(0.4f);
    // At 0.4 s both are still in the air. Closing the HUD ends the flights, and the credit that
    // hangs on the landing goes with them.
    UI::Instance()->CloseForm<UIPlay>();
    // Longer than a whole flight, so a credit that was merely delayed would show up here.
    StepSeconds(1.0f);
    EXPECT_DOUBLE_EQ(Gold(), before);
    EXPECT_EQ(base->Diamond(), 0);
    UI::Instance()->ShowForm<UIPlay>();
    Step();
    // The pieces cut off in flight must be back in their pools once the HUD is shown again, or
    // each closing would leave some hanging on screen.
    EXPECT_TRUE(hud->monsterGoldPool->GetList.empty());
    EXPECT_TRUE(hud->diamondGoldPool->GetList.empty());
    // A pulse cut short by showing the HUD again leaves the icon at its size.
    hud->ShowGetGoldEffect(Centre(), 25.0);
    // Long enough for the coin to land and start the icon's pulse, but not for the pulse to end.
    // The ASSERT confirms that it was caught half way.
    StepSeconds(0.85f);
    ASSERT_GT(hud->img_gold->transform->localScale.x, 1.0f) << "the gold icon pulses";
    UI::Instance()->ShowForm<UIPlay>();
    // If the new showing took the enlarged size as the icon's normal one, the icon would stay too
    // big after these frames.
    Step(30);
    EXPECT_FLOAT_EQ(hud->img_gold->transform->localScale.x, 1.0f);
}

TEST_F(HudTest, TheWaveRewardIsCreditedOnceAfterTheFourthSmallCoin) {
    const double before = Gold();
    hud->ShowWaveGoldEffect(Centre(), 100.0);
    // Jump 0.4 s, wait 0.1 s, four small coins 0.2 s apart, then 0.2 s.
    StepSeconds(1.25f);
    // Four coins have three gaps between them, so the credit is due at 0.4 + 0.1 + 3 * 0.2 + 0.2 =
    // 1.3 s. The checks at 1.25 s and 1.35 s stand on either side of it.
    EXPECT_DOUBLE_EQ(Gold(), before);
    EXPECT_FALSE(hud->monsterGoldPool->GetList.empty()) << "small coins are flying";
    StepSeconds(0.1f);
    EXPECT_DOUBLE_EQ(Gold(), before + 100.0);
    // Leaves time for the last small coins to land. The balance must not move again: they are only
    // for show and carry no gold of their own.
    StepSeconds(1.0f);
    EXPECT_DOUBLE_EQ(Gold(), before + 100.0);
    EXPECT_TRUE(hud->monsterGoldPool->GetList.empty());
    EXPECT_TRUE(hud->waveGoldPool->GetList.empty());
}

TEST_F(HudTest, DiamondsFlyToTheGoldIconAndCountAsDiamonds) {
    hud->ShowGetDiamondEffect(Centre(), 3);
    StepSeconds(1.0f);
    EXPECT_EQ(base->Diamond(), 3);
}

TEST_F(HudTest, TheBoardAndHeroSlotsFollowTheirParentsWidth) {
    auto* board = hud->ComplexContent.get();
    auto* parent = dynamic_cast<RectTransform*>(board->parent());
    ASSERT_NE(parent, nullptr);
    // With both anchors at one point, sizeDelta is the size itself. With stretched anchors it
    // would be a difference to the parent's size, and the widths set below would mean something
    // else.
    parent->anchorMin = parent->anchorMax = Vector2(0.5f, 0.0f);
    struct Case {
        float parentWidth, boardWidth, cell, step;
    };
    // The board has six columns. A 700 wide parent has room for the full size: cells of 100, a
    // step of 105 and 6 * 105 + 5 = 635 in all. A 400 wide one leaves 390, and 380 / 6 = 63.3 is
    // both cell and step, so the gaps vanish and the cells shrink.
    for (auto [p, width, cell, step] : {Case{700, 635, 100, 105}, {400, 390, 380.0f / 6.0f, 380.0f / 6.0f}}) {
        parent->sizeDelta.x = p;
        hud->ShowComplexInfo();
        EXPECT_FLOAT_EQ(board->rect().width, width) << p;
        auto* first = dynamic_cast<RectTransform*>(board->GetChild(0));
        auto* second = dynamic_cast<RectTransform*>(board->GetChild(1));
        auto* seventh = dynamic_cast<RectTransform*>(board->GetChild(6));
        EXPECT_NEAR(first->sizeDelta.x, cell, 1e-3f) << p;
        EXPECT_NEAR(second->anchoredPosition.x - first->anchoredPosition.x, step, 1e-3f) << p;
        // Cells are placed by their centre, 5 units in from the edge: 100 / 2 + 5 = 55 in the wide
        // case.
        EXPECT_NEAR(first->anchoredPosition.x, cell / 2 + 5, 1e-3f) << p;
        EXPECT_FLOAT_EQ(first->anchoredPosition.y, -65.0f);
        // Child 6 is the first of the second row: -65 - 108 = -173. The row distance stays the
        // same when the cells shrink.
        EXPECT_FLOAT_EQ(seventh->anchoredPosition.y, -173.0f) << "rows are 108 apart";
    }
    auto* heroes = hud->HeroContent.get();
    heroes->anchorMin = heroes->anchorMax = Vector2(0.5f, 0.5f);
    struct HeroCase {
        float width, spacing, scale;
    };
    // Eight slots share the row's width: 480 / 8 = 60 and 800 / 8 = 100. A slot shrinks to 60 / 70
    // when its share is below 70 but is never enlarged, so a share of 100 keeps scale 1.
    for (auto [w, spacing, scale] : {HeroCase{480, 60, 60.0f / 70.0f}, {800, 100, 1}}) {
        heroes->sizeDelta.x = w;
        hud->ShowComplexInfo();
        auto* a = dynamic_cast<RectTransform*>(heroes->GetChild(0));
        auto* b = dynamic_cast<RectTransform*>(heroes->GetChild(1));
        // The first slot is centred in its share, so it starts half a spacing in, at 30 or 50.
        EXPECT_FLOAT_EQ(a->anchoredPosition.x, spacing / 2) << w;
        EXPECT_FLOAT_EQ(b->anchoredPosition.x - a->anchoredPosition.x, spacing) << w;
        EXPECT_FLOAT_EQ(a->localScale.x, scale) << w;
    }
}

TEST_F(HudTest, TheWaveBarAndItsMilestones) {
    struct Case {
        int worldWave;
        std::vector<bool> markers;
    };
    // The bar fills by hundredths, so wave 50 is half full. Waves 50 and 51 stand on either side
    // of the third marker: 50 lights two markers and 51 lights three. At 100 the bar is full, yet
    // the fifth marker is still dark.
    for (const auto& [wave, markers] :
         {Case{1, {true, false, false, false, false}}, Case{50, {true, true, false, false, false}},
          Case{51, {true, true, true, false, false}}, Case{100, {true, true, true, true, false}}}) {
        WorldManager::Instance()->SetCurrentWave(wave);
        hud->ShowWave();
        EXPECT_EQ(hud->lb_Wave->text, "WAVE " + std::to_string(wave));
        EXPECT_FLOAT_EQ(hud->img_wave->fillAmount, wave / 100.0f);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(hud->nd_Line->transform->GetChild(i)->GetChild(0)->node->activeSelf(), markers[i])
                << "wave " << wave << " marker " << i;
    }
}

TEST_F(HudTest, TheHealthBarShowsTheShownMaximum) {
    base->CurrentHealth = 12.6f;
    // The health was written directly to the field, which tells nobody. A change of 0 keeps the
    // value and makes the HUD redraw.
    base->HealthChange(0.0f); // announces the change
    // The label rounds 12.6 to 13, while the bar on the next line uses the exact 12.6 over the
    // maximum.
    EXPECT_EQ(hud->lb_blood->text, "13");
    EXPECT_FLOAT_EQ(hud->bloodProgress->fillAmount, 12.6f / base->GetShowMaxHealth());
}

TEST_F(HudTest, StoreAndSpinAppearAboveArrowLevelFour) {
    for (auto [level, shown] : {std::pair{4, false}, {5, true}}) {
        // One seat holding the level is enough. Level 4 is the last without the buttons and level
        // 5 the first with them.
        base->posInfoList[0]->posItemLevelData->SetValue(level);
        Step();
        EXPECT_EQ(hud->btn_shop->activeSelf(), shown) << level;
        EXPECT_EQ(hud->btnSpin->activeSelf(), shown) << level;
    }
}

TEST_F(HudTest, LockedSlotsShowTheirUnlockLevelAndTheStartingSlotShowsOpen) {
    // Before the first arrow every hero is locked; the first slot's hero
    // comes with that arrow, so it shows open with its portrait, no lock.
    struct Case {
        int slot;
        bool open;
    };
    for (auto [index, open] : {Case{0, true}, {1, false}, {5, false}}) {
        UIPlayHero_Child* slot = hud->HeroContent->GetChild(index)->node->GetComponent<UIPlayHero_Child>();
        ASSERT_NE(slot, nullptr);
        // Makes sure that no hero is unlocked yet. Otherwise slot 0 could look open simply because
        // its hero is, and its special case would go untested.
        ASSERT_FALSE(slot->heroInfo->IsUnlock()) << index;
        EXPECT_EQ(slot->nd_lock->activeSelf(), !open) << index;
        EXPECT_EQ(slot->nd_unlock->activeSelf(), open) << index;
        // The label is filled in for slot 0 too, although that slot shows its open side.
        EXPECT_EQ(slot->lb_unlockLevel->text, Format("Lv{0}\nUNLOCK", base->UnlockLevelList[index])) << index;
    }
}

TEST_F(HudTest, UnlockLabelsReadInTheSmallWindowAndKeepToTheirSlotsShare) {
    auto* heroes = hud->HeroContent.get();
    heroes->anchorMin = heroes->anchorMax = Vector2(0.5f, 0.5f);
    // The row as the battle screen lays it out, where the text must be set
    // large enough to read at 450 px (22 units there is 13 px), and a narrow
    // phone's, where it shrinks rather than run into the next slot's.
    struct Case {
        float rowWidth;
        int smallestFont;
    };
    for (auto [w, smallestFont] : {Case{720, 22}, {480, 0}}) {
        heroes->sizeDelta.x = w;
        hud->ShowComplexInfo();
        Step();
        // Starts at 1 because slot 0 shows its open side, where the lock label is not visible.
        for (int i = 1; i < 8; ++i) {
            auto* slot = dynamic_cast<RectTransform*>(heroes->GetChild(i));
            ASSERT_NE(slot, nullptr);
            Text* label = slot->node->GetComponent<UIPlayHero_Child>()->lb_unlockLevel.get();
            ASSERT_TRUE(label && label->node->activeInHierarchy()) << "slot " << i << " is locked";
            // The preferred width is in the label's own units, so both the label's and the slot's
            // scale are applied to get the width seen in the row.
            const float drawn =
                label->preferredWidth() * label->rectTransform()->localScale.x * slot->localScale.x;
            // Each slot's share is an eighth of the row, less a gap of 2: 90 - 2 = 88 units in the
            // wide row and 60 - 2 = 58 in the narrow one.
            EXPECT_LT(drawn, w / 8.0f - 2.0f) << "row " << w << ", slot " << i;
            // The size actually drawn, after any shrinking to fit. The 0 for the narrow row sets
            // no lower limit there.
            EXPECT_GE(label->fontSizeUsed(), smallestFont) << "row " << w << ", slot " << i;
        }
    }
}

TEST_F(HudTest, TheUpgradeButtonsOpenTheirPages) {
    hud->OnClick("btn_Rampart");
    Step(30);
    auto* panel = UI::Instance()->GetForm<UIClientInfo>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(UI::Instance()->IsShown<UIClientInfo>());
    EXPECT_TRUE(panel->wall->activeSelf());
    EXPECT_FALSE(panel->hero->activeSelf());
    EXPECT_EQ(panel->bloodLevelInfo->levelInfo, base->HealthInfo.get());
    // Clicked while the panel is open: the same window switches its page at once, with no step
    // needed, and only one page is active at a time.
    hud->OnClick("btn_Arrow");
    EXPECT_TRUE(panel->arrow->activeSelf());
    EXPECT_FALSE(panel->wall->activeSelf());
    EXPECT_EQ(panel->generateArrowInfo->levelInfo, base->GenerateArrowInfo.get());
}

TEST_F(HudTest, TheGoldCounterIsWhereCoinsFly) {
    Vector2 gold = hud->GoldEffectScreenPoint();
    // Screen y counts from the bottom, so on a screen 1334 high anything above 1100 is in the top
    // bar.
    EXPECT_GT(gold.y, 1100.0f); // the top bar
    EXPECT_LT(gold.x, 375.0f);  // on the left
    Vector2 diamond = hud->DiamondEffectScreenPoint();
    EXPECT_GT(diamond.x, 375.0f);
    // The HUD registers itself as the target of the effect window's bursts. The cast makes both
    // sides the same interface pointer before they are compared.
    EXPECT_EQ(UI::Instance()->EffectInterface, static_cast<IEffectInterface*>(hud));
}

TEST_F(HudTest, TheTutorialHooksWaitForTheGoldAndPointAtTheirButtons) {
    auto* gold = PlayerInfo::PlayerManager::Instance()->GoldInterface();
    const double arrowCost = base->GenerateArrowInfo->GetLevelUpCost();
    const double rampartCost = base->HealthInfo->GetLevelUpCost();
    // No gold, exactly the arrow's cost and exactly the rampart's cost. The exact amounts show
    // that having just enough counts. AddArrow costs nothing and is ready in each case.
    for (double g : {0.0, arrowCost, rampartCost}) {
        // Adds the difference, so the balance becomes g whatever the round before left.
        gold->AddGold(g - Gold());
        EXPECT_EQ(hud->CanShowGuide(GuideType::LevelArrow), g >= arrowCost) << g;
        EXPECT_EQ(hud->CanShowGuide(GuideType::LevelRampart), g >= rampartCost) << g;
        EXPECT_TRUE(hud->CanShowGuide(GuideType::AddArrow)) << g;
    }
    Camera* cam = UI::Instance()->UICamera.get();
    for (auto [type, button] : {std::pair{GuideType::LevelArrow, hud->btn_Arrow.get()},
                                {GuideType::LevelRampart, hud->btn_Rampart.get()}}) {
        // The pointer starts at the middle of the button.
        Vector3 corners[4];
        // Corners 0 and 2 lie diagonally opposite each other, so the mean of their screen points
        // is the button's middle.
        dynamic_cast<RectTransform*>(button->transform)->GetWorldCorners(corners);
        const Vector2 middle = (RectTransformUtility::WorldToScreenPoint(cam, corners[0]) +
                                RectTransformUtility::WorldToScreenPoint(cam, corners[2])) /
                               2.0f;
        Vector3 p = hud->GetStartPos(type);
        EXPECT_NEAR(p.x, middle.x, 0.5f) << EnumName(type);
        EXPECT_NEAR(p.y, middle.y, 0.5f) << EnumName(type);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
    // This step has no button in the HUD to point at, so the position stays zero.
    EXPECT_EQ(hud->GetStartPos(GuideType::AddArrow), Vector3::zero());
    UI::Instance()->CloseForm<UIPlay>();
    EXPECT_FALSE(hud->CanShowGuide(GuideType::AddArrow)) << "a hidden HUD points at nothing";
}

// The hero window opens over the hero list; levelling the hero there shows in
// its row at once, not only when the list is shown again.
TEST_F(HudTest, AHerosRowFollowsItsLevelWhileTheHeroWindowIsOpen) {
    // Without an unlocked hero the list would have no rows, and the ASSERT on the rows below would
    // stop the test.
    base->GetHeroInfo(1)->isUnlockData->SetValue(true); // the list shows unlocked heroes
    hud->OnClick("btn_Hero");
    Step(30);
    auto* panel = UI::Instance()->GetForm<UIClientInfo>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->heroLayoutComponent->Rows().empty());
    UIClientHero_Child* row = panel->heroLayoutComponent->Rows()[0]->node->GetComponent<UIClientHero_Child>();
    ASSERT_NE(row->heroInfo, nullptr);
    ASSERT_EQ(row->lb_lv->text, "Lv.1");
    // Opens the hero window on top while the list stays open. The row pointer is kept and used
    // again after the upgrades.
    row->OnClick("heroImage");
    Step(30);
    auto* heroWindow = UI::Instance()->GetForm<UIHeroInfo>(true);
    ASSERT_TRUE(UI::Instance()->IsShown<UIHeroInfo>());
    // Far more than two upgrades cost, so neither press fails for lack of gold.
    PlayerInfo::PlayerManager::Instance()->GoldInterface()->AddGold(1e9);
    Step();
    // Two presses take the hero from level 1 to 3. The list is not reopened in between, so the
    // row's text can only be right if it follows the level's changes itself.
    for (int i = 0; i < 2; ++i) {
        heroWindow->LevelWithCostComponent->btn_upgrade->Press();
        Step();
    }
    EXPECT_EQ(row->heroInfo->HeroLevelInfo->Level(), 3);
    EXPECT_EQ(row->lb_lv->text, "Lv.3");
}
