/*
 * Checks ClientInfo, which holds the player's gold, health, arrow seats and heroes, through the
 * object the fixture's Client() returns. Tests that need stored levels write PlayerPrefs before
 * they call Client(), so that the values are there when it loads. The others change gold, seats or
 * the free stock directly, then make one call and compare both the result and what was spent.
 * Buffs, events, time and preferences are shared through singletons or statics, so the order of
 * steps inside a test matters. The last test flushes and builds a second ClientInfo to prove what
 * is kept.
 */
#include "ProgressionFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/ui/UI.h"
#include "game/ui/UILock.h"

#include <cmath>
#include <vector>

namespace {
class ClientInfoTest : public ProgressionTest {
protected:
    // There may be no current UI, so a missing UI counts as no window shown.
    static bool LockShown() { return UI::Current() && UI::Current()->IsShown<UILock>(); }
    static void HideLock() {
        if (UI::Current()) UI::Current()->CloseForm<UILock>();
    }
    // Runs the refill `frames` times with frames of `dt` seconds.
    static void Refill(ClientInfo* c, int frames, float dt) {
        // The frame time is a static of Time and keeps this value after the helper returns.
        Time::deltaTime = dt;
        for (int i = 0; i < frames; ++i)
            c->OnUpdate();
    }
};
} // namespace

TEST_F(ClientInfoTest, FirstStart) {
    ClientInfo* c = Client();
    EXPECT_EQ(c->CurrentCount(), 3);
    EXPECT_EQ(c->HealthInfo->Level(), 1);
    // Maximum health follows 40 + 10 x level: 50 here, 60 at level 2 and 90 at level 5 in the
    // tests below.
    EXPECT_EQ(c->GetMaxHealth(), 50.0f);
    EXPECT_EQ(c->CurrentHealth, 50.0f);
    EXPECT_EQ(c->GetHealthRecovery(), 0.2f);
    EXPECT_EQ(c->GetCreateArrowID(), 1);
    EXPECT_EQ(c->CostGoldArrowCreateInfo->Level(), 1);
    ASSERT_EQ(c->posInfoList.size(), 12u);
    // Seats are numbered from 0 and match their index, while hero ids run from 1 to 8, so the
    // lookups of 0 and 9 below give null.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(c->posInfoList[i]->PosID(), i);
        EXPECT_TRUE(c->posInfoList[i]->IsNullPos());
    }
    ASSERT_EQ(c->heroInfoDict.size(), 8u);
    EXPECT_TRUE(c->GetUnlockHeroList().empty());
    EXPECT_EQ(c->GetMaxLevelArrowID(), 0);
    EXPECT_EQ(c->GetHeroInfo(0), nullptr);
    EXPECT_EQ(c->GetHeroInfo(9), nullptr);
    EXPECT_EQ(c->Gold(), 0.0);
}

TEST_F(ClientInfoTest, CostsOfTheFourLevelRecords) {
    struct Case {
        int level;
        double health, arrow, create;
    };
    // Health and recovery double per level (200 x 2^9 = 102400 at level 10), the arrow level costs
    // twenty times more each step, and the creation price rises by 3 from 10, giving 10 + 3 x 9 =
    // 37.
    for (auto [level, health, arrow, create] : {Case{1, 200, 200, 10},
                                                {2, 400, 4000, 13},
                                                {3, 800, 80000, 16},
                                                {10, 102400, 102399997902848.0, 37}}) {
        EXPECT_EQ(ClientInfo::GetHealthCost(level), health) << level;
        EXPECT_EQ(ClientInfo::GetHealthRecoveryCost(level), health) << level;
        EXPECT_EQ(ClientInfo::GetLevelUpArrowCost(level), arrow) << level;
        EXPECT_EQ(ClientInfo::GetGoldCreateArrowCost(level), create) << level;
    }
    // Single precision: 200 x 20^9 is not 1.024e14 once narrowed to float.
    EXPECT_NE(ClientInfo::GetLevelUpArrowCost(10), 1.024e14);
    // The creation price is exact integer arithmetic.
    EXPECT_EQ(ClientInfo::GetGoldCreateArrowCost(999), 3004.0);
}

TEST_F(ClientInfoTest, FromHealthLevel122TheCostIsInfiniteAndNoGoldBuysIt) {
    // Level 121 costs 200 x 2^120, about 2.7e38, which still fits a float. One more doubling
    // passes the largest float, about 3.4e38, and becomes infinity.
    EXPECT_TRUE(std::isfinite(ClientInfo::GetHealthCost(121)));
    EXPECT_TRUE(std::isinf(ClientInfo::GetHealthCost(122)));
    EXPECT_TRUE(std::isinf(ClientInfo::GetHealthRecoveryCost(130)));
    PlayerPrefs::SetInt("ClientInfo_leftLevelData", 122);
    ClientInfo* c = Client();
    // Any finite sum of gold is below infinity, so the purchase is refused and neither level nor
    // gold changes.
    c->AddGold(1e300);
    EXPECT_FALSE(c->HealthInfo->LevelUp(false));
    EXPECT_EQ(c->HealthInfo->Level(), 122);
    EXPECT_EQ(c->Gold(), 1e300);
}

TEST_F(ClientInfoTest, FreeStockRefillsToTenThenHoldsItsClock) {
    ClientInfo* c = Client();
    // One below the cap of 10, so a single refill reaches it.
    c->leftCountData->SetValue(9);
    Refill(c, 60, 0.5f); // exactly 30 s: the clock must exceed 30
    EXPECT_EQ(c->CurrentCount(), 9);
    // The 61st frame brings the clock to 30.5 s. One arrow is added and 30 s are taken off, so the
    // 0.5 s left over carries on.
    Refill(c, 1, 0.5f);
    EXPECT_EQ(c->CurrentCount(), 10);
    EXPECT_FLOAT_EQ(c->CurrentCreateTime, 0.5f);
    // 100 s at the cap add nothing, and the clock keeps its 0.5 s instead of saving up time for
    // later arrows.
    Refill(c, 200, 0.5f);
    EXPECT_EQ(c->CurrentCount(), 10);
    EXPECT_FLOAT_EQ(c->CurrentCreateTime, 0.5f);

    c->AddLeftCountArrow(2); // a reward above the cap stays
    // 50 s is longer than one interval, so a cap test for exactly 10 would let the stock grow to
    // 13 here.
    Refill(c, 100, 0.5f);
    EXPECT_EQ(c->CurrentCount(), 12);
    EXPECT_FLOAT_EQ(c->CurrentCreateTime, 0.5f);
}

TEST_F(ClientInfoTest, FreeCreationsComeFirstThenGoldAtARisingPrice) {
    ClientInfo* c = Client();
    int bought = 0;
    // The event marks a purchase with gold; the three free creations below must not raise it.
    EventManager::Instance()->RegisterEvent<>(EventEnum::Factory_SetItem, this, [&] { ++bought; });
    // A first start has three free arrows. They take seats 0 to 2, which makes seat 3 the next one
    // to fill.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(c->CreateArrowID());
    EXPECT_EQ(c->CurrentCount(), 0);
    EXPECT_EQ(bought, 0);

    // One gold short of the first price of 10: the refusal must leave gold and seat 3 as they
    // were.
    c->AddGold(9);
    EXPECT_FALSE(c->CreateArrowID());
    EXPECT_EQ(c->Gold(), 9.0);
    EXPECT_EQ(c->posInfoList[3]->ArrowLevel(), 0);
    c->AddGold(1);
    EXPECT_TRUE(c->CreateArrowID());
    EXPECT_EQ(c->Gold(), 0.0);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(c->posInfoList[3]->ArrowLevel(), 1);
    // The purchase raised the record to level 2, so the next arrow costs 10 + 3 = 13.
    EXPECT_EQ(c->CostGoldArrowCreateInfo->GetLevelUpCost(), 13.0);
}

TEST_F(ClientInfoTest, AFullBoardRefusesEveryCreationBeforeSpending) {
    ClientInfo* c = Client();
    for (auto& seat : c->posInfoList)
        seat->AddArrow(2);
    // Stock and gold would both pay for an arrow, so the full board is the one reason left to
    // refuse.
    c->AddGold(100);
    EXPECT_FALSE(c->CreateArrowID());
    EXPECT_FALSE(c->CreateArrowID(5));
    EXPECT_EQ(c->CurrentCount(), 3);
    EXPECT_EQ(c->Gold(), 100.0);
    // With no free stock the call takes the gold path. It must find the board full before it
    // charges the 10 gold or raises the price level.
    c->leftCountData->SetValue(0);
    EXPECT_FALSE(c->CreateArrowID());
    EXPECT_EQ(c->Gold(), 100.0);
    EXPECT_EQ(c->CostGoldArrowCreateInfo->Level(), 1);
}

TEST_F(ClientInfoTest, CreationsAtTheTopOfTheBoughtCountFail) {
    PlayerPrefs::SetInt("ClientInfo_costGoldArrowCreateCountData", 999);
    ClientInfo* c = Client();
    c->leftCountData->SetValue(0);
    // The price at 999 is 3004, so a million gold rules out a lack of money as the cause of the
    // failure.
    c->AddGold(1e6);
    LogCapture log;
    EXPECT_FALSE(c->CreateArrowID());
    EXPECT_TRUE(log.Contains("level is Max"));
    EXPECT_EQ(c->Gold(), 1e6);
}

TEST_F(ClientInfoTest, ANewHighestLevelShowsTheLevelWindowAndUnlocksEveryHeroReached) {
    // New arrows are created at level 3, which meets the thresholds of heroes 1 (level 1) and 2
    // (level 3) at once.
    PlayerPrefs::SetInt("ClientInfo_generateArrowInfo", 3);
    ClientInfo* c = Client();
    std::vector<int> unlocked;
    // Records the length of the unlocked list at each event. The values 1 and 2 show that a hero
    // is already in the list when its event is raised, and that each hero gets its own event.
    EventManager::Instance()->RegisterEvent<>(EventEnum::Factory_UnlockPlant, this, [&] {
        unlocked.push_back(static_cast<int>(c->GetUnlockHeroList().size()));
    });
    EXPECT_TRUE(c->CreateArrowID());
    EXPECT_TRUE(LockShown());
    EXPECT_EQ(unlocked, (std::vector<int>{1, 2}));
    std::vector<HeroInfo*> list = c->GetUnlockHeroList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->HeroID(), 1);
    EXPECT_EQ(list[1]->HeroID(), 2);

    // The same level again is no new highest: no window, nothing unlocks.
    HideLock();
    EXPECT_TRUE(c->CreateArrowID());
    EXPECT_FALSE(LockShown());
    EXPECT_EQ(unlocked.size(), 2u);
}

TEST_F(ClientInfoTest, AnArrowGivenByARewardIsFreeAndRunsNoUnlockPass) {
    ClientInfo* c = Client();
    // Seat 0 is taken, so the reward must land in seat 1.
    c->posInfoList[0]->AddArrow(1);
    EXPECT_TRUE(c->CreateArrowID(12));
    EXPECT_EQ(c->posInfoList[1]->ArrowLevel(), 12);
    EXPECT_EQ(c->CurrentCount(), 3);
    EXPECT_FALSE(LockShown());
    // Level 12 is above every hero's threshold, yet no hero unlocks, because this form of the call
    // leaves out the unlock pass.
    EXPECT_TRUE(c->GetUnlockHeroList().empty());
    EXPECT_FALSE(c->CreateArrowID(0));
    EXPECT_EQ(c->GetMaxLevelArrowID(), 12);
}

TEST_F(ClientInfoTest, TouchDamageAveragesTheUnlockedHeroesArrows) {
    ClientInfo* c = Client();
    // With no hero unlocked there is nothing to average, and the result is 0.
    EXPECT_EQ(c->GetTouchDamageValue(), 0.0f);
    Unlock(c->GetHeroInfo(1));
    Unlock(c->GetHeroInfo(2));
    c->GetHeroInfo(1)->SetArrowID(1);
    c->GetHeroInfo(2)->SetArrowID(3);
    EXPECT_EQ(c->GetTouchDamageValue(), 14.09375f); // ((10 + 15.625) / 2) x 1.1
    // A hero without an arrow counts 8.
    Unlock(c->GetHeroInfo(3));
    // The factor grows by 0.1 with each further hero, here to 1.2. The empty-handed third hero
    // still lowers the result, from about 14.09 to 13.45.
    EXPECT_FLOAT_EQ(c->GetTouchDamageValue(), (10.0f + 15.625f + 8.0f) / 3.0f * 1.2f);
}

TEST_F(ClientInfoTest, HealthAndRecoveryFollowLevelsSkillsAndBuffs) {
    PlayerPrefs::SetInt("ClientInfo_leftLevelData", 5);
    PlayerPrefs::SetInt("ClientInfo_leftRecoveryLevelData", 3);
    ClientInfo* c = Client();
    EXPECT_EQ(c->GetMaxHealth(), 90.0f);
    EXPECT_EQ(c->GetHealthRecovery(), 0.6f);
    EXPECT_EQ(c->CurrentHealth, 90.0f);

    // The skills count only while their hero is unlocked (heroes 4 and 5,
    // level 1: skill level 1).
    Unlock(c->GetHeroInfo(4));
    Unlock(c->GetHeroInfo(5));
    EXPECT_EQ(c->GetMaxHealth(), 100.0f);
    // Written as a sum of floats, so that the expected value is rounded the same way as the
    // computed one.
    EXPECT_EQ(c->GetHealthRecovery(), 0.6f + 0.5f);

    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AddHealth, 60);
    // The buff multiplies the shown maximum by five. GetMaxHealth leaves it out, and the recovery
    // stays untouched until its own buff is added.
    EXPECT_EQ(c->GetShowMaxHealth(), 500.0f);
    EXPECT_EQ(c->GetMaxHealth(), 100.0f);
    EXPECT_EQ(c->GetShowHealthRecovery(), c->GetHealthRecovery());
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AddHealRecovery, 60);
    EXPECT_EQ(c->GetShowHealthRecovery(), (0.6f + 0.5f) * 2.0f);
    // One second past the 60 s of the buffs, so the shown maximum falls back to 100.
    Clock::AdvanceSeconds(61);
    EXPECT_EQ(c->GetShowMaxHealth(), 100.0f);
}

TEST_F(ClientInfoTest, OnlyTheFirstHeroCarryingASkillGivesItsBonus) {
    // The table is indexed from 0, so entry 6 is hero 7. Hero 4 already carries this skill.
    heroes->tableList[6].SkillType = SkillType::AddHealth; // hero 7 too
    heroes->InitDict();
    ClientInfo* c = Client();
    EXPECT_EQ(c->GetHeroInfoBySkill(SkillType::AddHealth)->HeroID(), 4);
    Unlock(c->GetHeroInfo(7));
    // Hero 7 is unlocked, but the search stops at hero 4, so the maximum stays at the level 1
    // value of 50.
    EXPECT_EQ(c->GetMaxHealth(), 50.0f); // hero 4 carries it and is locked
    EXPECT_EQ(c->GetHeroInfoBySkill(SkillType::None), nullptr);
}

TEST_F(ClientInfoTest, HealthChangesStayWithinZeroAndTheShownMaximum) {
    ClientInfo* c = Client();
    int redraws = 0;
    EventManager::Instance()->RegisterEvent<>(EventEnum::UpHealthMaxValue, this, [&] { ++redraws; });
    c->HealthChange(-20.5f);
    EXPECT_EQ(c->CurrentHealth, 29.5f);
    c->HealthChange(-100.0f);
    EXPECT_EQ(c->CurrentHealth, 0.0f);
    c->HealthChange(1000.0f);
    EXPECT_EQ(c->CurrentHealth, 50.0f);
    // Each of the three changes raises the event, including the two that were cut off at 0 and at
    // 50.
    EXPECT_EQ(redraws, 3);
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AddHealth, 60);
    // The upper limit is the shown maximum, so the buff lifts it to 50 x 5 = 250.
    c->HealthChange(1000.0f);
    EXPECT_EQ(c->CurrentHealth, 250.0f);
    c->HealthChange(-1.0f);
    // RefreshHealth fills up to the buffed maximum, from 249 back to 250.
    c->RefreshHealth();
    EXPECT_EQ(c->CurrentHealth, 250.0f);
}

TEST_F(ClientInfoTest, FlyingRewardAnswers) {
    ClientInfo* c = Client();
    EXPECT_FALSE(c->IsFlyStart());
    // Level 5 is not enough to start the flying reward; a level 6 arrow in any one seat is.
    c->posInfoList[4]->AddArrow(5);
    EXPECT_FALSE(c->IsFlyStart());
    c->posInfoList[5]->AddArrow(6);
    EXPECT_TRUE(c->IsFlyStart());
    EXPECT_EQ(c->GetFlyBuffTime(FlyRewardType::Coin), 1800.0f);
    EXPECT_EQ(c->GetFlyBuffTime(FlyRewardType::AutoCollect), 300.0f);
    EXPECT_EQ(c->GetFlyBuffTime(FlyRewardType::Boost), 60.0f);
    EXPECT_EQ(c->GetFlyBuffTime(FlyRewardType::Speed), 60.0f);
    EXPECT_EQ(c->GetFlyRatio(FlyRewardType::Boost), 0.5f);
    EXPECT_EQ(c->GetFlyRatio(FlyRewardType::Speed), 0.5f);
    EXPECT_EQ(c->GetFlyRatio(FlyRewardType::Coin), 0.0f);
    EXPECT_EQ(c->GetFlyRatio(FlyRewardType::AutoCollect), 0.0f);
}

TEST_F(ClientInfoTest, EverythingBuiltSurvivesARestart) {
    {
        ClientInfo* c = Client();
        c->AddGold(1000);
        c->AddDiamond(7);
        // Passing false pays the price, here 200 of the 1000 gold. The calls with true below cost
        // nothing, which is why 800 is left after the restart.
        EXPECT_TRUE(c->HealthInfo->LevelUp(false));
        EXPECT_TRUE(c->GenerateArrowInfo->LevelUp(true));
        // Takes one free arrow, leaving two, and puts a level 2 arrow in seat 0, since the
        // creation level was raised just before.
        EXPECT_TRUE(c->CreateArrowID());
        c->posInfoList[11]->AddArrow(4);
        // The hero has to be unlocked first, because a locked one refuses an arrow.
        c->GetHeroInfo(2)->GM_Unlock();
        c->GetHeroInfo(2)->SetArrowID(4);
        c->GetHeroInfo(2)->HeroLevelInfo->LevelUp(true);
        // Writes the pending values out; the second ClientInfo below reads its state from the
        // preferences.
        Flush();
    }
    ClientInfo again; // a second start reads the same keys
    EXPECT_EQ(again.Gold(), 800.0);
    EXPECT_EQ(again.Diamond(), 7);
    EXPECT_EQ(again.HealthInfo->Level(), 2);
    EXPECT_EQ(again.GetCreateArrowID(), 2);
    EXPECT_EQ(again.CurrentCount(), 2);
    EXPECT_EQ(again.posInfoList[0]->ArrowLevel(), 2);
    EXPECT_EQ(again.posInfoList[11]->ArrowLevel(), 4);
    EXPECT_TRUE(again.GetHeroInfo(2)->IsUnlock());
    EXPECT_EQ(again.GetHeroInfo(2)->ArrowID(), 4);
    EXPECT_EQ(again.GetHeroInfo(2)->HeroLevelInfo->Level(), 2);
    EXPECT_EQ(again.CurrentHealth, 60.0f); // a start begins with a full rampart
    EXPECT_EQ(again.CurrentCreateTime, 0.0f);
}
