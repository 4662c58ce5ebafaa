/*
 * Looks records up in four configuration tables that are filled by hand, so the expected results
 * depend on the records written in each test. The pattern is to fill tableList, or leave it empty,
 * call InitDict() to index it, and then query. Where a lookup is meant to fail, a LogCapture is
 * opened first, so the test can check the message as well as the returned value.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "game/config/HeroConfig.h"
#include "game/config/LanguageConfig.h"
#include "game/config/StoreConfig.h"
#include "game/config/WorldInfoConfig.h"

#include <string>

namespace {
class ConfigTablesTest : public EngineTest {};

WorldInfoConfigInfo World(int id) {
    WorldInfoConfigInfo w;
    w.WorldID = id;
    return w;
}
LanguageConfigInfo Text(const char* key, const char* en) {
    LanguageConfigInfo t;
    t.key = key;
    t.en = en;
    return t;
}
} // namespace

TEST_F(ConfigTablesTest, AMissingKeyGivesNothingWithTheTableName) {
    HeroConfig heroes;
    HeroConfigInfo hero;
    hero.ID = 1;
    heroes.tableList = {hero};
    heroes.InitDict();
    LogCapture capture;
    EXPECT_NE(heroes.GetConfigInfoByKey(1), nullptr);
    EXPECT_EQ(heroes.GetConfigInfoByKey(9), nullptr);
    EXPECT_TRUE(capture.Contains("HeroConfig:没有找到此值:9"));
    // A text key is reported like a number: the message ends with the key that was asked for.
    EXPECT_EQ(heroes.GetConfigInfoByKey(std::string("7")), nullptr);
    EXPECT_TRUE(capture.Contains("HeroConfig:没有找到此值:7"));
}

TEST_F(ConfigTablesTest, WorldsBeyondTheLastStartAgainFromTheFirst) {
    WorldInfoConfig worlds;
    worlds.tableList = {World(1), World(2), World(3)};
    worlds.InitDict();
    struct Case {
        int key;
        int world;
    };
    // With three records the expected world is (key - 1) % 3 + 1. Key 4 gives 3 % 3 + 1 = 1, key 8
    // gives 7 % 3 + 1 = 2 and key 300 gives 299 % 3 + 1 = 3.
    for (auto [key, world] : {Case{1, 1}, {3, 3}, {4, 1}, {7, 1}, {8, 2}, {300, 3}}) {
        const WorldInfoConfigInfo* info = worlds.GetConfigInfoByKey(key);
        ASSERT_NE(info, nullptr) << key;
        EXPECT_EQ(info->WorldID, world) << key;
    }
    LogCapture capture;
    // Key 0 gives (0 - 1) % 3 + 1 = -1 + 1 = 0, which no record has, so it misses instead of
    // wrapping round to world 3.
    EXPECT_EQ(worlds.GetConfigInfoByKey(0), nullptr) << "the remainder keeps the sign of the dividend";
    EXPECT_TRUE(capture.Contains("WorldInfoConfig:没有找到此值:0"));
}

TEST_F(ConfigTablesTest, WorldsWithoutRecordsLookUpTheKeyItself) {
    WorldInfoConfig worlds;
    // An empty table has no count to take a remainder by, and integer % 0 is undefined. The
    // message must name 4 unchanged.
    worlds.InitDict();
    LogCapture capture;
    EXPECT_EQ(worlds.GetConfigInfoByKey(4), nullptr);
    EXPECT_TRUE(capture.Contains("WorldInfoConfig:没有找到此值:4"));
}

TEST_F(ConfigTablesTest, TextsAreShownInEnglishAndFilledIn) {
    LanguageConfig texts;
    texts.tableList = {Text("ArrowLevelInfo", "New arrows: level {0}"),
                       Text("SpinADCount", "Spins left: {0}/{1}"), Text("ArrowLevelInfo", "second copy")};
    texts.InitDict();
    EXPECT_EQ(texts.GetStringContent("ArrowLevelInfo"), "New arrows: level {0}")
        << "the first record of a key wins";
    // Arguments replace the placeholders by position, starting at {0}. The call above passes none
    // and keeps {0} in the text.
    EXPECT_EQ(texts.GetStringContent("ArrowLevelInfo", {"3"}), "New arrows: level 3");
    EXPECT_EQ(texts.GetStringContent("SpinADCount", {"7", "10"}), "Spins left: 7/10");
}

TEST_F(ConfigTablesTest, AMissingTextShowsItsKeyWithAnErrorAndAWarning) {
    LanguageConfig texts;
    texts.InitDict();
    LogCapture capture;
    EXPECT_EQ(texts.GetStringContent("HeroName9"), "HeroName9");
    EXPECT_TRUE(capture.Contains("LanguageConfig:没有找到此值:HeroName9"));
    EXPECT_TRUE(capture.Contains("not fin key:HeroName9"));
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
}

TEST_F(ConfigTablesTest, TheStoreSplitsItsOffersInTableOrder) {
    StoreConfig store;
    auto offer = [](int id, StoreType type) {
        StoreConfigInfo o;
        o.ID = id;
        o.type = type;
        return o;
    };
    // The two kinds alternate, so a split that reordered or misplaced an offer would show in the
    // ID lists below.
    store.tableList = {offer(1, StoreType::Buff_Health), offer(2, StoreType::GoldEarn),
                       offer(3, StoreType::Buff_Attack), offer(4, StoreType::GoldEarn),
                       offer(5, StoreType::Buff_CriticalHitDamage)};
    store.InitDict();
    std::vector<int> gold, buffs;
    for (const StoreConfigInfo* o : store.GetGoldStoreList())
        gold.push_back(o->ID);
    for (const StoreConfigInfo* o : store.GetBuffStoreList())
        buffs.push_back(o->ID);
    EXPECT_EQ(gold, (std::vector<int>{2, 4}));
    EXPECT_EQ(buffs, (std::vector<int>{1, 3, 5}));
}
