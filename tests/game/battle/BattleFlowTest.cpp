// The battle machine through a world component: waiting, announcing,
// spawning, paying, falling, restarting and finishing the world.
#include "BattleFixture.h"

#include <set>

#include "game/core/EventManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIFail.h"
#include "game/ui/UIPlay.h"

#include <algorithm>

namespace {
bool Shown(const std::string& window) {
    const auto& shown = UI::Instance()->shown;
    return std::find(shown.begin(), shown.end(), window) != shown.end();
}
} // namespace

class BattleFlowTest : public BattleTest {};

TEST_F(BattleFlowTest, WaitsInInitUntilHeroOneCarriesAnArrow) {
    StartBattle();
    Battle(120);
    EXPECT_EQ(State(), BattleState::Init);
    Hero(1)->isUnlockData->SetValue(true);
    Battle(10);
    EXPECT_EQ(State(), BattleState::Init) << "unlocked without an arrow";
    Hero(1)->SetArrowID(1);
    Battle(1);
    EXPECT_EQ(State(), BattleState::ShowWave);
    EXPECT_TRUE(Shown("UITip"));
}

TEST_F(BattleFlowTest, AnArmedHeroStartsTheAnnouncementAtOnce) {
    Arm(1);
    StartBattle();
    EXPECT_EQ(State(), BattleState::ShowWave);
}

TEST_F(BattleFlowTest, AnnouncementLastsOneSecondThenClosesTheTip) {
    Arm(1);
    StartBattle();
    Battle(64); // exactly 1 s: not yet more than the announcement
    EXPECT_EQ(State(), BattleState::ShowWave);
    Battle(1);
    EXPECT_EQ(State(), BattleState::PlayWave);
    EXPECT_FALSE(Shown("UITip"));
}

TEST_F(BattleFlowTest, TwelveMonstersSpawnOverSixSecondsAndABossHalfASecondLater) {
    heroes->tableList[0].AttackRange = -1.0f; // hero 1 holds fire: every spawn stays alive
    Arm(1);
    struct Case {
        int wave;
        size_t monsters;
    };
    for (auto [wave, count] : {Case{5, 12}, Case{10, 13}}) {
        WorldManager::Instance()->SetCurrentWave(wave);
        StartBattle();
        ASSERT_TRUE(RunUntil(BattleState::PlayWave)) << wave;
        const auto& alive = PlayWave()->aliveMonsterList;
        struct Mark {
            int frames; // since the wave began, 64 a second
            size_t spawned;
        };
        // The announcement's 65th frame took it past its second: the wave
        // began inside that frame, which is frame 0 here.
        int at = 1;
        for (auto [frames, spawned] : {Mark{31, 0}, Mark{32, 1}, Mark{352, 11}, Mark{383, 11}, Mark{384, 12},
                                       Mark{415, 12}, Mark{416, count}}) {
            Battle(frames - at);
            at = frames;
            EXPECT_EQ(alive.size(), spawned) << "wave " << wave << " at frame " << frames;
        }
        if (count == 13) {
            EXPECT_EQ(alive.back()->ConfigInfo()->ID, 4) << "the boss comes last";
        }
        EXPECT_TRUE(PlayWave()->waveMonsterIDList.empty()) << wave;
        world->HideWorldInfo();
        Object::DestroyImmediate(world->node);
        world = nullptr;
    }
}

TEST_F(BattleFlowTest, OnlyTheKillThatEmptiesQueueAndFieldPaysTheWaveReward) {
    // The battle screen flies the pay and credits it when the coins arrive.
    for (const char* coin : {"MonsterGold", "BossGold", "WaveGold", "MonsterDiamond"}) {
        Node* prefab = Resources::Load<Node>(std::string("UI/Coins/") + coin);
        ASSERT_NE(prefab, nullptr) << coin;
        (coin == std::string("MonsterGold") ? general->MonsterGold
         : coin == std::string("BossGold")  ? general->BossGold
         : coin == std::string("WaveGold")  ? general->WaveGold
                                            : general->MonsterDiamond) = prefab;
    }
    GameStateMgr::Instance()->CreateUI();
    UI::Instance()->ShowForm<UIPlay>();
    Arm(1);
    StartBattle();
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    BattlePlayWaveState* play = PlayWave();
    play->waveMonsterIDList = {1, 1};
    auto gold = [] { return PlayerInfo::PlayerManager::Instance()->Gold(); };
    double gold0 = gold();
    Battle(31); // the first of the two spawns (the announcement's last frame began the wave)
    ASSERT_EQ(play->aliveMonsterList.size(), 1u);
    play->aliveMonsterList[0]->HealthChange(-1000.0f,
                                            DamageType::Normal); // the field is empty, one is to come
    Battle(31);
    ASSERT_EQ(play->aliveMonsterList.size(), 0u);
    EXPECT_EQ(State(), BattleState::PlayWave);
    Battle(1);
    ASSERT_EQ(play->aliveMonsterList.size(), 1u);
    play->aliveMonsterList[0]->HealthChange(-1000.0f, DamageType::Normal);
    Battle(1);
    BattleSeconds(2.0f); // the coins arrive
    // Wave 1: 5 gold a monster; the last kill adds the wave's 10.
    EXPECT_DOUBLE_EQ(gold() - gold0, 5.0 + (10.0 + 5.0));
    EXPECT_EQ(State(), BattleState::NextWave);
    EXPECT_EQ(WorldManager::Instance()->CurrentWave(), 2);
}

// A hero that is ready when it gets its target starts the shot in that
// frame: waiting for its next update would cost a frame per kill, which at
// a coarse step slows the whole battle.
TEST_F(BattleFlowTest, AReadyHeroShootsInTheFrameItChoosesItsTarget) {
    heroes->tableList[0].AttackRange = 30.0f; // the first spawn is in reach: the clock decides
    Arm(1);
    StartBattle();
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    HeroComponent* hero = world->HeroSystem->heroComponentDict.begin()->second.get();
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i < 400 && !hero->attackTarget; ++i)
        Battle(1);
    ASSERT_TRUE(hero->attackTarget) << "a monster came within reach";
    EXPECT_EQ(hero->animatorInfo->AnimationState(), HeroAnimatorState::Attack);
    EXPECT_LT(hero->attackDurationTime, hero->currentAttackTime) << "the shot clock started over";
}

TEST_F(BattleFlowTest, ADeadMonsterLeavesTheFightAtOnceButItsNodeStaysUntilItsDeathEnds) {
    Arm(1);
    StartBattle();
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    BattlePlayWaveState* play = PlayWave();
    Battle(32);
    ASSERT_EQ(play->aliveMonsterList.size(), 1u);
    Ref<MonsterComponent> monster = play->aliveMonsterList[0];
    monster->HealthChange(-1000.0f, DamageType::Normal);
    Battle(1);
    EXPECT_TRUE(std::none_of(play->aliveMonsterList.begin(), play->aliveMonsterList.end(),
                             [&](const Ref<MonsterComponent>& m) { return m == monster; }));
    EXPECT_TRUE(monster->node->activeSelf()) << "still dying";
    BattleSeconds(1.0f); // the death clip (0.5 s) ends
    EXPECT_FALSE(monster->node->activeSelf()) << "back in its pool";
}

TEST_F(BattleFlowTest, AFallenRampartSendsTheWaveBackToTheWorldsFirstAndRestartReturnsToInit) {
    WorldManager::Instance()->SetCurrentWave(57);
    Arm(1);
    StartBattle();
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    Client()->HealthChange(-10000.0f);
    Battle(1);
    EXPECT_EQ(State(), BattleState::End);
    EXPECT_TRUE(Shown("UIFail"));
    EXPECT_EQ(WorldManager::Instance()->CurrentWave(), 1);
    EXPECT_FALSE(world->rampart->IsRecovering());
    Battle(200);
    EXPECT_EQ(State(), BattleState::End) << "waits for the defeat window";
    Hero(1)->arrowAttackData->SetValue(0); // so Init holds the battle
    EventManager::Instance()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(State(), BattleState::Init);
    Hero(1)->SetArrowID(1);
    Battle(1);
    EXPECT_EQ(State(), BattleState::ShowWave) << "wave 1 is announced";
}

TEST_F(BattleFlowTest, RestartWithoutRefillBeginsTheWaveWithOneRecoveryStep) {
    Arm(1);
    StartBattle();
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    Client()->HealthChange(-10000.0f);
    Battle(1);
    ASSERT_EQ(State(), BattleState::End);
    UI::Instance()->CloseForm<UIFail>(); // as its restart button does
    EventManager::Instance()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, 0.0f) << "no refill through Init and ShowWave";
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, Client()->GetShowHealthRecovery());
    Battle(1);
    EXPECT_EQ(State(), BattleState::PlayWave) << "the wave goes on";
}

TEST_F(BattleFlowTest, RestartInInitDoesNothing) {
    StartBattle();
    ASSERT_EQ(State(), BattleState::Init);
    int enteredBefore = static_cast<int>(UI::Instance()->shown.size());
    EventManager::Instance()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(State(), BattleState::Init);
    EXPECT_EQ(static_cast<int>(UI::Instance()->shown.size()), enteredBefore);
}

TEST_F(BattleFlowTest, ClearingTheLastWaveOfAWorldOpensTheClearedWindowAndStaysInNextWave) {
    WorldManager::Instance()->SetCurrentWave(100);
    Arm(1);
    StartBattle();
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    PlayWave()->waveMonsterIDList = {1};
    Battle(32);
    ASSERT_EQ(PlayWave()->aliveMonsterList.size(), 1u);
    PlayWave()->aliveMonsterList[0]->HealthChange(-100000.0f, DamageType::Normal);
    Battle(2); // paid for, then nothing is left
    EXPECT_EQ(State(), BattleState::NextWave);
    EXPECT_EQ(WorldManager::Instance()->CurrentWave(), 101);
    EXPECT_TRUE(Shown("UIVictory"));
    BattleSeconds(10.0f);
    EXPECT_EQ(State(), BattleState::NextWave);
}

TEST_F(BattleFlowTest, AClearedWaveIsFollowedByTheNextAfterThreeSeconds) {
    Arm(1);
    StartBattle();
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    EventManager::Instance()->EmitEvent(EventEnum::FinishPlayState);
    ASSERT_EQ(State(), BattleState::NextWave);
    Battle(192); // exactly 3 s
    EXPECT_EQ(State(), BattleState::NextWave);
    Battle(1);
    EXPECT_EQ(State(), BattleState::ShowWave);
}

TEST_F(BattleFlowTest, NothingRunsOutsideTheBattleGameState) {
    Arm(1);
    StartBattle();
    GameStateMgr::Instance()->SetCurState(GameState::LoadBattle);
    Battle(200);
    EXPECT_EQ(State(), BattleState::ShowWave);
}

TEST_F(BattleFlowTest, HidingTheWorldReturnsEverythingToItsPools) {
    Arm(1);
    Arm(2);
    StartBattle();
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    BattleSeconds(4.0f);
    ASSERT_FALSE(PlayWave()->aliveMonsterList.empty());
    world->HideWorldInfo();
    EXPECT_EQ(world->battleFsmSystem, nullptr);
    EXPECT_TRUE(world->HeroSystem->heroComponentDict.empty());
    EXPECT_TRUE(world->MonsterParent->transform->childCount() == 0);
    EXPECT_EQ(world->SendArrowParent->transform->childCount(), 0);
    EXPECT_FALSE(world->rampart->IsRecovering());
}

TEST_F(BattleFlowTest, TouchGuideAnswers) {
    StartBattle();
    EXPECT_EQ(world->GetStartPos(TouchGuideType::End), Vector3::zero());
    Vector3 p = world->GetStartPos(TouchGuideType::TouchPlayMonster);
    Vector3 expected = camera->WorldToScreenPoint(world->rampart->CurrentPos() + Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(p.x, expected.x);
    EXPECT_FLOAT_EQ(p.y, expected.y);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    EXPECT_FALSE(world->CanShowGuide(TouchGuideType::TouchPlayMonster));
    EXPECT_TRUE(world->CanShowGuide(TouchGuideType::End));
    Arm(1);
    ASSERT_TRUE(RunUntil(BattleState::PlayWave));
    EXPECT_TRUE(world->CanShowGuide(TouchGuideType::TouchPlayMonster));
}

namespace {
// A battle with the battle screen, which flies each kill's pay and credits it
// when the coins arrive, and with hero 1 armed but holding fire: the test
// kills the monsters itself, one at a time, always with more of the wave to come.
class KillPayTest : public BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        general->MonsterGold = Resources::Load<Node>("UI/Coins/MonsterGold");
        general->BossGold = Resources::Load<Node>("UI/Coins/BossGold");
        general->WaveGold = Resources::Load<Node>("UI/Coins/WaveGold");
        general->MonsterDiamond = Resources::Load<Node>("UI/Coins/MonsterDiamond");
        GameStateMgr::Instance()->CreateUI();
        UI::Instance()->ShowForm<UIPlay>();
        heroes->tableList[0].AttackRange = -1.0f;
        Arm(1);
        StartBattle();
        ASSERT_TRUE(RunUntil(BattleState::PlayWave));
        play = PlayWave();
        // One monster is always still to come, and it never comes.
        play->waveMonsterIDList = {1};
        play->currentTime = -1e6f;
        for (const Ref<MonsterComponent>& m : play->aliveMonsterList)
            if (m) m->HealthChange(-1e6f, DamageType::Normal);
        Battle(1);
        BattleSeconds(2.0f);
    }
    // Gives hero `id` the skill at `value` per skill level (level 1: one skill level).
    void GiveSkill(int id, SkillType skill, float value, bool unlocked) {
        heroes->tableList[static_cast<size_t>(id - 1)].SkillType = skill;
        heroes->tableList[static_cast<size_t>(id - 1)].SkillValue = value;
        Client()->GetHeroInfo(id)->isUnlockData->SetValue(unlocked);
    }
    struct Pay {
        double gold = 0;
        int diamonds = 0;
    };
    // Kills one monster of the field; `last` leaves nothing of the wave behind it.
    Pay KillOne(bool last = false) {
        PlayerInfo::PlayerManager* player = PlayerInfo::PlayerManager::Instance();
        const double gold0 = player->Gold();
        const int diamonds0 = player->Diamond();
        if (last) play->waveMonsterIDList.clear();
        MonsterComponent* m = SpawnMonster(1);
        play->aliveMonsterList.emplace_back(m);
        m->HealthChange(-1e6f, DamageType::Normal);
        Battle(1);
        BattleSeconds(2.0f); // the coins arrive
        return {player->Gold() - gold0, player->Diamond() - diamonds0};
    }
    BattlePlayWaveState* play = nullptr;
};
} // namespace

TEST_F(KillPayTest, TheGoldHerosSkillRaisesEveryKillsGoldWhileItIsUnlocked) {
    struct Case {
        bool unlocked;
        double gold;
    };
    // Wave 1 pays 5 gold a monster; the skill at 0.5 raises it by half.
    for (auto [unlocked, gold] : {Case{false, 5.0}, {true, 7.5}}) {
        GiveSkill(3, SkillType::AddGold, 0.5f, unlocked);
        EXPECT_DOUBLE_EQ(KillOne().gold, gold) << unlocked;
    }
}

TEST_F(KillPayTest, TheDiamondHeroDropsOneToThreeDiamondsAtItsChance) {
    GiveSkill(4, SkillType::AddDiamond, 1.0f, true);
    std::set<int> amounts;
    for (int i = 0; i < 24; ++i) {
        int d = KillOne().diamonds;
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 3);
        amounts.insert(d);
    }
    EXPECT_EQ(amounts, (std::set<int>{1, 2, 3})) << "each of 1, 2 and 3 comes up";

    GiveSkill(4, SkillType::AddDiamond, 0.25f, true);
    int drops = 0;
    const int kills = 80;
    for (int i = 0; i < kills; ++i)
        drops += KillOne().diamonds > 0 ? 1 : 0;
    EXPECT_GT(drops, kills / 10);
    EXPECT_LT(drops, kills * 4 / 10) << "about a quarter of the kills";

    for (bool unlocked : {false, true}) {
        GiveSkill(4, SkillType::AddDiamond, unlocked ? 0.0f : 1.0f, unlocked);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(KillOne().diamonds, 0) << (unlocked ? "a chance of 0" : "a locked hero");
    }
}

TEST_F(KillPayTest, TheWavesLastKillRollsNoDiamond) {
    GiveSkill(4, SkillType::AddDiamond, 1.0f, true);
    Pay last = KillOne(/*last=*/true);
    EXPECT_EQ(last.diamonds, 0);
    EXPECT_GT(last.gold, 5.0) << "the wave's reward came instead";
}
