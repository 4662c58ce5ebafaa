/*
 * Checks the numbers and the unlocking of single heroes, taken from the ClientInfo that the
 * fixture provides. A hero combines its table record, its own level and arrow, the skills of the
 * unlocked heroes and the running buffs, so the tests change one of these at a time and read the
 * getters again. The table is shared by all heroes and indexed from 0, so hero n is entry n - 1.
 * Unlocking depends on the highest arrow level owned, and is tried when a pass calls CheckUnlock.
 */
#include "ProgressionFixture.h"

#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/ui/UI.h"
#include "game/ui/UILock.h"

#include <vector>

namespace {
class HeroInfoTest : public ProgressionTest {
protected:
    // Writes the stored level directly, so no gold is needed and no level-up runs.
    static void SetLevel(HeroInfo* hero, int level) { hero->HeroLevelInfo->levelData->SetValue(level); }
};
} // namespace

TEST_F(HeroInfoTest, HeroLevelsCostTenTimesOnePointTwoToTheLevelInSinglePrecision) {
    // 10, 12, 14.4, 17.28, ... as single-precision results: 1.2f squared is
    // not 1.44, so level 3 costs a little more than 14.4.
    struct Case {
        int level;
        double cost;
    };
    for (auto [level, cost] : {Case{1, 10.0},
                               {2, 12.0},
                               {3, 14.40000057220459},
                               {4, 17.280002593994141},
                               {10, 51.597824096679688}}) {
        EXPECT_EQ(HeroInfo::GetLevelCost(level), cost) << level;
    }
    EXPECT_NE(HeroInfo::GetLevelCost(3), 14.4);

    ClientInfo* c = Client();
    HeroInfo* hero = c->GetHeroInfo(1);
    EXPECT_EQ(hero->HeroLevelInfo->MaxLevel(), 999);
    // Exactly 10 + 12, the price of the first two levels; nothing is left for the third.
    c->AddGold(22);
    EXPECT_TRUE(hero->HeroLevelInfo->LevelUp(false));
    EXPECT_TRUE(hero->HeroLevelInfo->LevelUp(false));
    EXPECT_FALSE(hero->HeroLevelInfo->LevelUp(false));
    EXPECT_EQ(hero->HeroLevelInfo->Level(), 3);
    EXPECT_EQ(c->Gold(), 0.0);
}

TEST_F(HeroInfoTest, SkillLevelIsOnePerFiveHeroLevelsUpToTwenty) {
    HeroInfo* hero = Client()->GetHeroInfo(1);
    struct Case {
        int level, skill;
    };
    // The level is divided by 5 and rounded up: 5 gives 1, 6 gives 2, 96 gives 20. Beyond that the
    // cap of 20 holds, so 999 gives 20 too.
    for (auto [level, skill] : {Case{1, 1}, {5, 1}, {6, 2}, {95, 19}, {96, 20}, {999, 20}}) {
        SetLevel(hero, level);
        EXPECT_EQ(hero->GetSkillLevel(), skill) << level;
        EXPECT_FLOAT_EQ(hero->GetSkillValue(), 0.1f * static_cast<float>(skill)) << level;
    }
}

TEST_F(HeroInfoTest, ACorruptSkillConversionDoesNotDivideIntoGarbage) {
    // With a divisor of 0 the skill level must end at the cap of 20, although the hero is at level
    // 1, where the usual 5 gives 1.
    heroes->tableList[0].SkillConvertLevel = 0.0f;
    heroes->InitDict();
    HeroInfo* hero = Client()->GetHeroInfo(1);
    EXPECT_EQ(hero->GetSkillLevel(), 20);
}

TEST_F(HeroInfoTest, CombatNumbersWithSkillsAndBuffs) {
    ClientInfo* c = Client();
    HeroInfo* hero = c->GetHeroInfo(3); // InitAttack 7, AddAttack 2, 1.2 s, 10% x2, reach 11
    // The attack is 7 + 2 x 4 = 15 at level 4.
    SetLevel(hero, 4);
    EXPECT_EQ(hero->GetBaseAttack(), 15.0f);
    EXPECT_EQ(hero->GetAttack(), 15.0f);
    EXPECT_EQ(hero->GetAttackTimes(), 1.2f);
    EXPECT_EQ(hero->GetCriticalChance(), 0.1f);
    EXPECT_EQ(hero->GetCriticalHitDamage(), 2.0f);
    EXPECT_EQ(hero->GetAttackRange(), 11.0f);

    // Skills of the unlocked heroes 1, 2, 6 and 7 at skill level 2 (level 6).
    for (int id : {1, 2, 6, 7}) {
        Unlock(c->GetHeroInfo(id));
        SetLevel(c->GetHeroInfo(id), 6);
    }
    // 15 x 1.2 = 18. The expected values stay unsimplified so that their float rounding matches
    // the computed ones.
    EXPECT_EQ(hero->GetAttack(), 15.0f * (1.0f + 0.2f));
    EXPECT_EQ(hero->GetAttackTimes(), 1.2f * (1.0f - 0.1f));
    EXPECT_EQ(hero->GetCriticalChance(), 0.1f + 0.02f);
    EXPECT_EQ(hero->GetCriticalHitDamage(), 2.0f + 0.5f);
    // The base getters leave the skills out and still give the values of the record and level.
    EXPECT_EQ(hero->GetBaseAttack(), 15.0f);
    EXPECT_EQ(hero->GetBaseAttackTimes(), 1.2f);
    EXPECT_EQ(hero->GetBaseCriticalChance(), 0.1f);
    EXPECT_EQ(hero->GetBaseCriticalHitDamage(), 2.0f);

    Buff::BuffManager* buffs = Buff::BuffManager::Instance();
    buffs->AddBuffTime(BuffType::Speed, 60);
    buffs->AddBuffTime(BuffType::CriticalChance, 60);
    buffs->AddBuffTime(BuffType::CriticalHitDamage, 60);
    // The speed buff halves the time between attacks after the skill has shortened it: 1.2 x 0.9 x
    // 0.5 = 0.54 s. The two critical buffs are added on top instead, giving 0.42 and 3.5.
    EXPECT_EQ(hero->GetAttackTimes(), 1.2f * (1.0f - 0.1f) * 0.5f);
    EXPECT_EQ(hero->GetCriticalChance(), 0.1f + 0.02f + 0.3f);
    EXPECT_EQ(hero->GetCriticalHitDamage(), 2.0f + 0.5f + 1.0f);
}

TEST_F(HeroInfoTest, ShotDamageAddsTheArrowBoostsAndRollsCriticals) {
    ClientInfo* c = Client();
    HeroInfo* hero = c->GetHeroInfo(8); // InitAttack 12, level 1: attack 14
    hero->GM_Unlock();
    hero->SetArrowID(3); // + 15.625
    heroes->tableList[7].CriticalChance = 0.0f;
    // Starts as true, so the check below fails if the call does not write the flag for an ordinary
    // shot.
    bool critical = true;
    float plain = hero->AttackTargetDamageValue(critical);
    EXPECT_EQ(plain, 14.0f + 15.625f);
    EXPECT_FALSE(critical);

    Buff::BuffManager::Instance()->AddBuffTime(BuffType::Boost, 60);
    // The boost applies to hero and arrow together: 29.625 x 1.5 = 44.4375.
    EXPECT_EQ(hero->AttackTargetDamageValue(critical), (14.0f + 15.625f) * 1.5f);

    // The hero sees this change without another InitDict, since it reads the record in the table
    // itself.
    heroes->tableList[7].CriticalChance = 1.0f;
    for (int i = 0; i < 20; ++i) {
        // A critical shot doubles the boosted damage, 44.4375 to 88.875.
        EXPECT_EQ(hero->AttackTargetDamageValue(critical), (14.0f + 15.625f) * 1.5f * 2.0f);
        EXPECT_TRUE(critical);
    }
    // A chance of 0 is critical only on a draw of exactly 0.
    heroes->tableList[7].CriticalChance = 0.0f;
    int criticals = 0;
    for (int i = 0; i < 1000; ++i) {
        hero->AttackTargetDamageValue(critical);
        criticals += critical ? 1 : 0;
    }
    EXPECT_EQ(criticals, 0);
    // Each shot takes one draw of the generator.
    heroes->tableList[7].CriticalChance = 0.5f;
    // The draws are recorded from a fixed seed, then the seed is set again for the shots. If a
    // shot took a second draw, or none, the two sequences would drift apart.
    Random::InitState(7);
    std::vector<bool> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back(Random::value() <= 0.5f);
    Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        hero->AttackTargetDamageValue(critical);
        EXPECT_EQ(critical, expected[i]) << i;
    }
}

TEST_F(HeroInfoTest, HeroesUnlockAtTheirArrowThresholds) {
    ClientInfo* c = Client();
    std::vector<int> order;
    EventManager::Instance()->RegisterEvent<>(EventEnum::Factory_UnlockPlant, this, [&] {
        // The last hero in the list is the one just unlocked, since heroes are visited by rising
        // id and join the list before their event. This holds even when heroes 5 to 8 unlock in
        // one pass.
        order.push_back(static_cast<int>(c->GetUnlockHeroList().back()->HeroID()));
    });
    struct Case {
        int arrow;
        size_t unlocked;
    };
    // The thresholds are arrow levels 1, 3, 5 and 6 for heroes 1 to 4, and 8 for heroes 5 to 8.
    // The levels between them (2, 4, 7) must unlock nobody.
    for (auto [arrow, unlocked] :
         {Case{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}, {7, 4}, {8, 8}, {20, 8}}) {
        // Empties the seat first, so that it holds exactly the level of this case.
        c->posInfoList[0]->ClearItem();
        c->posInfoList[0]->AddArrow(arrow);
        for (auto& [id, hero] : c->heroInfoDict)
            hero->CheckUnlock();
        EXPECT_EQ(c->GetUnlockHeroList().size(), unlocked) << arrow;
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Unlocking is once and for good.
    c->posInfoList[0]->ClearItem();
    // The board is empty now, so a hero that tested its threshold afresh would lock again.
    for (auto& [id, hero] : c->heroInfoDict)
        hero->CheckUnlock();
    EXPECT_EQ(c->GetUnlockHeroList().size(), 8u);
    EXPECT_EQ(order.size(), 8u);
}

TEST_F(HeroInfoTest, GivingAnArrowNeedsAnUnlockedHeroAndAPositiveLevel) {
    ClientInfo* c = Client();
    HeroInfo* hero = c->GetHeroInfo(2);
    std::vector<int> changed;
    EventManager::Instance()->RegisterEvent<int>(EventEnum::HeroArrowIDChange, this,
                                                 [&](int id) { changed.push_back(id); });
    EXPECT_FALSE(hero->SetArrowID(4));
    hero->GM_Unlock();
    EXPECT_FALSE(hero->SetArrowID(0));
    EXPECT_FALSE(hero->SetArrowID(-1));
    EXPECT_TRUE(hero->SetArrowID(4));
    EXPECT_TRUE(hero->SetArrowID(2)); // a lower arrow replaces a higher one
    EXPECT_EQ(hero->ArrowID(), 2);
    // The event carries the hero's id, not the arrow level: giving arrow 4 also reports 2. The
    // refused calls raise no event.
    EXPECT_EQ(changed, (std::vector<int>{2, 2}));
    Flush();
    // The stored keys contain the hero id, so each hero keeps its own arrow and unlock state.
    EXPECT_EQ(PlayerPrefs::GetInt("HeroInfo_2_arrowAttackData"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("HeroInfo_2_unlock"), 1);
}

TEST_F(HeroInfoTest, RaisingTheCarriedArrowStopsAtTwentyAndRunsTheUnlockPassAtANewHighest) {
    ClientInfo* c = Client();
    HeroInfo* hero = c->GetHeroInfo(1);
    EXPECT_FALSE(hero->LevelUpArrow()); // locked
    hero->GM_Unlock();
    hero->SetArrowID(2);
    c->posInfoList[0]->AddArrow(3); // a seat already holds level 3
    // Going from 2 to 3 only equals the seat's arrow, so it is no new highest: no window opens and
    // hero 2 stays locked, although level 3 meets its threshold.
    EXPECT_TRUE(hero->LevelUpArrow());
    EXPECT_EQ(hero->ArrowID(), 3);
    EXPECT_FALSE(UI::Current() && UI::Current()->IsShown<UILock>());
    EXPECT_FALSE(c->GetHeroInfo(2)->IsUnlock());

    EXPECT_TRUE(hero->LevelUpArrow()); // level 4 is new: the pass runs
    EXPECT_TRUE(UI::Current()->IsShown<UILock>());
    // Hero 2 is caught up by this pass; hero 3 needs level 5 and stays locked.
    EXPECT_TRUE(c->GetHeroInfo(2)->IsUnlock());
    EXPECT_FALSE(c->GetHeroInfo(3)->IsUnlock());

    // One step below the top. The raise to 20 is a new highest and unlocks the remaining heroes,
    // up to hero 8.
    hero->SetArrowID(19);
    EXPECT_TRUE(hero->LevelUpArrow());
    EXPECT_EQ(hero->ArrowID(), 20);
    EXPECT_TRUE(c->GetHeroInfo(8)->IsUnlock());
    // 20 is the highest level, so the raise is refused and the arrow is kept.
    EXPECT_FALSE(hero->LevelUpArrow());
    EXPECT_EQ(hero->ArrowID(), 20);
}

TEST_F(HeroInfoTest, AHeroWithoutARecordHasNoNumbers) {
    // The client still creates hero 8, but its configInfo is null. The getters must answer 0
    // instead of reading through it.
    heroes->tableList.pop_back(); // no record for hero 8
    heroes->InitDict();
    HeroInfo* hero = Client()->GetHeroInfo(8);
    EXPECT_EQ(hero->configInfo, nullptr);
    EXPECT_EQ(hero->GetAttack(), 0.0f);
    EXPECT_EQ(hero->GetAttackTimes(), 0.0f);
    EXPECT_EQ(hero->GetSkillLevel(), 0);
    // The search has to pass over the hero without a record, and it finds no other that carries
    // this skill.
    EXPECT_EQ(Client()->GetHeroInfoBySkill(SkillType::AddDiamond), nullptr);
}
