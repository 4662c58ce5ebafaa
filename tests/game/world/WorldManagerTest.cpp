/*
 * Pins down the wave arithmetic and the world manager's handling of worlds, loaders, guides and
 * the free stock. The static functions are checked with tables of values, and the manager is then
 * checked to give the same answers for its current wave. Changing the wave affects rewards and
 * world waves at once, but the current world object stays until ReloadScene, which picks the world
 * of the wave and hands it to the scenery loader.
 */
#include "ProgressionFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameStateMgr.h"
#include "game/world/LoadComponent.h"
#include "game/world/WorldInfo.h"

#include <vector>

namespace {
class WorldManagerTest : public ProgressionTest {};

// The list expected from a wave that brings a single monster kind.
std::vector<int> Repeat(int id) {
    return std::vector<int>(WorldInfo::MonsterCount, id);
}
} // namespace

TEST_F(WorldManagerTest, FirstStartIsWaveOneOfWorldOneWithTwelveOfMonsterOne) {
    WorldManager* w = World();
    EXPECT_EQ(w->CurrentWave(), 1);
    EXPECT_EQ(w->CurrentWorldID(), 1);
    ASSERT_NE(w->CurrentWorldInfo(), nullptr);
    EXPECT_EQ(w->CurrentWorldInfo()->WorldID, 1);
    EXPECT_EQ(w->CurrentWorldInfo()->WorldWave(), 1);
    EXPECT_EQ(w->CurrentWorldInfo()->GetCurrentWaveMonsterIDList(), Repeat(1));
    // Init makes the manager's ClientInfo the gold store, so gold paid through the player manager
    // lands there.
    EXPECT_EQ(PlayerInfo::PlayerManager::Instance()->GoldInterface(), w->ClientInfo());
}

// The pairs follow world = (wave - 1) / 100 + 1 in whole numbers and world wave = wave - (world -
// 1) * 100. Wave 200 gives 199 / 100 + 1 = 2 and 200 - 100 = 100; wave 201 opens world 3 at 1.
// Subtracting one first keeps each hundredth wave in the world it ends.
TEST_F(WorldManagerTest, WavesFallIntoWorldsOfAHundred) {
    struct Case {
        int wave, world, worldWave;
    };
    for (auto [wave, world, worldWave] : {Case{1, 1, 1},
                                          {57, 1, 57},
                                          {100, 1, 100},
                                          {101, 2, 1},
                                          {150, 2, 50},
                                          {200, 2, 100},
                                          {201, 3, 1},
                                          {9999, 100, 99},
                                          {10000, 100, 100}}) {
        EXPECT_EQ(WorldManager::WorldIDOf(wave), world) << wave;
        EXPECT_EQ(WorldInfo::WorldWaveOf(wave, world), worldWave) << wave;
    }
    // Once the last wave of a world is passed, that world's wave reads 101.
    EXPECT_EQ(WorldInfo::WorldWaveOf(101, 1), 101);
}

// A defeat costs the progress within the world but not the world itself: 150 and 200 both fall
// back to 101, and a first wave such as 201 stays put.
TEST_F(WorldManagerTest, DefeatSendsTheWaveBackToTheFirstWaveOfItsWorld) {
    WorldManager* w = World();
    struct Case {
        int wave, after;
    };
    for (auto [wave, after] :
         {Case{1, 1}, {57, 1}, {100, 1}, {101, 101}, {150, 101}, {200, 101}, {201, 201}}) {
        w->SetCurrentWave(wave);
        w->SetFailReSetWave();
        EXPECT_EQ(w->CurrentWave(), after) << wave;
    }
}

TEST_F(WorldManagerTest, WaveChangesPersistAndTheWaveNeverDropsBelowOne) {
    WorldManager* w = World();
    w->SetNextWave();
    w->SetNextWave();
    EXPECT_EQ(w->CurrentWave(), 3);
    // The wave reaches PlayerPrefs only with this update; before it, the new value is held by
    // LocalSave.
    Flush();
    EXPECT_EQ(PlayerPrefs::GetInt("WorldInfo_wave"), 3);
    w->SetCurrentWave(0);
    EXPECT_EQ(w->CurrentWave(), 1);
    w->SetCurrentWave(-40);
    EXPECT_EQ(w->CurrentWave(), 1);
}

TEST_F(WorldManagerTest, AStoredWaveBelowOneIsRepairedAtStart) {
    // Has to be stored before the first World() call, since Init is what loads the wave.
    PlayerPrefs::SetInt("WorldInfo_wave", -3);
    EXPECT_EQ(World()->CurrentWave(), 1);
    EXPECT_EQ(World()->CurrentWorldID(), 1);
}

// The values fit wave * 10 * 2^((wave - 1) / 100) with whole-number division. Wave 100 still pays
// 100 * 10 = 1000; the doubling first shows at 101, with 1010 * 2 = 2020, and again at 201, with
// 2010 * 4 = 8040.
TEST_F(WorldManagerTest, WaveRewardDoublesAtEveryHundredthWave) {
    struct Case {
        int wave;
        double gold;
    };
    for (auto [wave, gold] : {Case{1, 10}, {50, 500}, {100, 1000}, {101, 2020}, {200, 4000}, {201, 8040}}) {
        EXPECT_EQ(WorldManager::WaveRewardGold(wave), gold) << wave;
    }
    WorldManager* w = World();
    w->SetCurrentWave(101);
    EXPECT_EQ(w->GetWaveRewardGold(), 2020.0);
}

// The rates fit (0.5 + 0.1 * ((wave - 1) / 10)) * 1.5^((wave - 1) / 100), divided in whole
// numbers. Wave 555 gives 0.5 + 5.5 = 6, times 1.5^5 = 7.59375, which is 45.5625. Comparisons are
// exact, so doing the sum in double precision would fail here.
TEST_F(WorldManagerTest, ProductionRateIsSinglePrecision) {
    struct Case {
        int wave;
        float rate;
    };
    for (auto [wave, rate] : {Case{1, 0.5f},
                              {10, 0.5f},
                              {11, 0.6f},
                              {31, 0.8f},
                              {100, 1.4f},
                              {101, 2.25f},
                              {201, 5.625f},
                              {555, 45.5625f}}) {
        EXPECT_EQ(WorldManager::ProduceSpeedSecOf(wave), static_cast<double>(rate)) << wave;
    }
    // The single-precision result is what is handed out, not the double one.
    EXPECT_EQ(WorldManager::ProduceSpeedSecOf(11), 0.60000002384185791);
    EXPECT_NE(WorldManager::ProduceSpeedSecOf(11), 0.6);
    EXPECT_EQ(WorldManager::ProduceSpeedSecOf(100), 1.3999999761581421);
    WorldManager* w = World();
    w->SetCurrentWave(201);
    EXPECT_EQ(w->ProduceSpeedSec(), 5.625);
}

// The first argument is the wave within the world, the second the number of monster records. Waves
// 1 to 3 are fixed, which makes them comparable with a whole list; the others are drawn, so only
// their range can be checked.
TEST_F(WorldManagerTest, FirstThreeWavesOfEveryWorldBringOneKindAndOthersDrawFromThree) {
    EXPECT_EQ(WorldInfo::MonsterIDList(1, 6), Repeat(1));
    EXPECT_EQ(WorldInfo::MonsterIDList(2, 6), Repeat(2));
    EXPECT_EQ(WorldInfo::MonsterIDList(3, 6), Repeat(3));
    bool seen[4] = {};
    // None of these is a tenth wave, so no boss is added. Together they make 60 draws, enough that
    // missing one of the three kinds is very unlikely if they are drawn evenly.
    for (int w : {4, 5, 11, 57, 99}) {
        std::vector<int> list = WorldInfo::MonsterIDList(w, 6);
        ASSERT_EQ(list.size(), 12u) << w;
        for (int id : list) {
            ASSERT_GE(id, 1);
            ASSERT_LE(id, 3);
            seen[id] = true;
        }
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

// With six records, kinds 4 to 6 are the bosses, and the tenth waves take them in turn as 4 + (w /
// 10 - 1) % 3: wave 10 gives 4, wave 30 gives 6, wave 40 is back at 4. The boss is a thirteenth
// entry after the usual twelve.
TEST_F(WorldManagerTest, BossesTakeTurnsOnEveryTenthWaveAndComeLast) {
    std::vector<int> bosses;
    for (int w = 10; w <= 100; w += 10) {
        std::vector<int> list = WorldInfo::MonsterIDList(w, 6);
        ASSERT_EQ(list.size(), 13u) << w;
        bosses.push_back(list.back());
        for (size_t i = 0; i < 12; ++i)
            EXPECT_LE(list[i], 3) << w;
    }
    EXPECT_EQ(bosses, (std::vector<int>{4, 5, 6, 4, 5, 6, 4, 5, 6, 4}));
    // Through the world manager, at wave 120 (world 2, world wave 20).
    WorldManager* w = World();
    w->SetCurrentWave(120);
    // Without the reload the current world would still be world 1 and would count this as its wave
    // 120, not as wave 20 of world 2.
    w->ReloadScene();
    EXPECT_EQ(w->CurrentWorldInfo()->GetCurrentWaveMonsterIDList().back(), 5);
}

// Three records leave no ID above 3 to act as boss. The wave still comes with its twelve ordinary
// monsters, and the gap is reported as one error.
TEST_F(WorldManagerTest, WithoutABossRecordABossWaveComesWithoutItsBoss) {
    LogCapture log;
    EXPECT_EQ(WorldInfo::MonsterIDList(10, 3).size(), 12u);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

// World 4 takes record (4 - 1) % 3 + 1 = 1, yet keeps 4 as its own ID. World waves are counted
// from that ID and not from the record's: 400 - 300 = 100.
TEST_F(WorldManagerTest, WorldsBeyondTheLastRecordReuseTheRecordsButKeepTheirId) {
    WorldManager* w = World();
    w->SetCurrentWave(301);
    w->ReloadScene();
    WorldInfo* world = w->CurrentWorldInfo();
    EXPECT_EQ(world->WorldID, 4);
    ASSERT_NE(world->ConfigInfo, nullptr);
    EXPECT_EQ(world->ConfigInfo->WorldID, 1);
    EXPECT_EQ(world->WorldWave(), 1);
    // No reload here: the same world object computes its wave from the manager's current one.
    w->SetCurrentWave(400);
    EXPECT_EQ(world->WorldWave(), 100);
}

TEST_F(WorldManagerTest, ReloadMovesToTheWorldOfTheWaveAndReloadsTheBattle) {
    WorldManager* w = World();
    w->SetCurrentWave(100);
    // Passing the last wave does not change the world. Until ReloadScene runs, world 1 stays
    // current and reads 101.
    w->SetNextWave(); // the last wave of world 1 is cleared
    EXPECT_EQ(w->CurrentWorldInfo()->WorldID, 1);
    EXPECT_EQ(w->CurrentWorldInfo()->WorldWave(), 101);
    w->ReloadScene();
    EXPECT_EQ(w->CurrentWorldInfo()->WorldID, 2);
    EXPECT_EQ(w->CurrentWorldInfo()->WorldWave(), 1);
    EXPECT_EQ(GameStateMgr::Instance()->CurState(), GameState::LoadBattle);
    // The battle-loading routine gave the loader the new world at once.
    ASSERT_TRUE(w->loadComponent);
    EXPECT_EQ(w->loadComponent->ChildData, w->CurrentWorldInfo());
    EXPECT_EQ(w->loadComponent->Data, w);
}

// LoadComponent looks for a loader in the scene first and creates the Battle node only when there
// is none, so repeated loads don't pile up loaders. Without a template the loader still receives
// its world and only the scenery stays empty.
TEST_F(WorldManagerTest, ABattleSceneWithoutALoaderGetsANodeNamedBattle) {
    WorldManager* w = World();
    EXPECT_EQ(FindObjectOfType<LoadComponent>(), nullptr);
    LogCapture log; // the test worlds have no scenery template
    w->LoadComponent();
    LoadComponent* loader = FindObjectOfType<LoadComponent>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->node->name, "Battle");
    EXPECT_EQ(w->loadComponent.get(), loader);
    EXPECT_EQ(loader->ChildData, w->CurrentWorldInfo());
    EXPECT_FALSE(loader->childComponent);
    EXPECT_TRUE(log.Contains("no scenery template"));
    // A second load finds the same loader; starting without a scenery does nothing.
    w->LoadComponent();
    EXPECT_EQ(FindObjectsOfType<LoadComponent>().size(), 1u);
    w->StartBattle();
}

TEST_F(WorldManagerTest, AnExistingLoaderIsUsed) {
    Node* n = Node::Create("Scenery");
    LoadComponent* existing = n->AddComponent<LoadComponent>();
    // The loader was added before this first load, so it is found and no Battle node is made.
    World()->LoadComponent();
    EXPECT_EQ(World()->loadComponent.get(), existing);
    EXPECT_EQ(existing->ChildData, World()->CurrentWorldInfo());
    // A loader whose scene is gone reads as null and starting does nothing.
    Object::DestroyImmediate(n);
    EXPECT_FALSE(World()->loadComponent);
    World()->StartBattle();
    // Called on the handle itself and not on the loader behind it, so it must work with the target
    // destroyed.
    World()->loadComponent.InitData();
}

// The three guide enums are answered by different state. Arrow steps look at the seats and heroes,
// and the Complex step completes only once a hero holds an arrow, not with a seat arrow alone. The
// touch guide depends on the wave: closed at wave 1, open at wave 3. The End values differ too,
// false for GuideType and true for TouchGuideType.
TEST_F(WorldManagerTest, GuideAnswers) {
    WorldManager* w = World();
    ClientInfo* c = w->ClientInfo();
    EXPECT_TRUE(w->IsCanEnterNextGuideType(GuideType::LevelArrow));
    EXPECT_TRUE(w->IsCanEnterNextGuideType(ComplexGuideType::Complex));
    EXPECT_FALSE(w->IsCanEnterNextGuideType(TouchGuideType::TouchPlayMonster));
    EXPECT_FALSE(w->CheckGuideComplete(TouchGuideType::TouchPlayMonster));

    EXPECT_FALSE(w->CheckGuideComplete(GuideType::AddArrow));
    c->posInfoList[7]->AddArrow(1);
    EXPECT_TRUE(w->CheckGuideComplete(GuideType::AddArrow));
    EXPECT_FALSE(w->CheckGuideComplete(ComplexGuideType::Complex));

    EXPECT_FALSE(w->CheckGuideComplete(GuideType::AddHeroArrow));
    Unlock(c->GetHeroInfo(1));
    c->GetHeroInfo(1)->SetArrowID(2);
    EXPECT_TRUE(w->CheckGuideComplete(GuideType::AddHeroArrow));
    EXPECT_TRUE(w->CheckGuideComplete(ComplexGuideType::Complex));
    EXPECT_FALSE(w->CheckGuideComplete(GuideType::ReplaceArrow));
    EXPECT_FALSE(w->CheckGuideComplete(GuideType::End));

    w->SetCurrentWave(3);
    EXPECT_TRUE(w->IsCanEnterNextGuideType(TouchGuideType::TouchPlayMonster));
    EXPECT_TRUE(w->CheckGuideComplete(TouchGuideType::End));
}

TEST_F(WorldManagerTest, DeveloperWaveShortcutAddsAndFinishesTheWave) {
    int finished = 0;
    EventManager::Instance()->RegisterEvent<>(EventEnum::FinishPlayState, this, [&] { ++finished; });
    WorldManager* w = World();
    w->GM_AddWave(25);
    EXPECT_EQ(w->CurrentWave(), 26);
    // The shortcut jumps 25 waves in one go, 1 + 25 = 26, and announces one finished wave rather
    // than 25.
    EXPECT_EQ(finished, 1);
}

TEST_F(WorldManagerTest, UpdateRefillsTheFreeStock) {
    WorldManager* w = World();
    w->ClientInfo()->leftCountData->SetValue(0);
    // OnUpdate is called directly instead of through Step, so the frame time is set by hand. 61
    // updates of 0.5 s make 30.5 s, enough to refill one and no more.
    Time::deltaTime = 0.5f;
    for (int i = 0; i < 61; ++i)
        w->OnUpdate();
    EXPECT_EQ(w->ClientInfo()->CurrentCount(), 1);
}
