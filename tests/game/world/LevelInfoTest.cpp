/*
 * Checks buying levels through LevelInfo against a real gold store, with costs from a function
 * chosen by the test. The fixture starts the store at zero and makes it the player manager's gold
 * source, so a paid LevelUp draws on the same gold the tests read back. Level changes reach
 * PlayerPrefs only once LocalSave has been updated.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/economy/PlayerManager.h"
#include "game/economy/WorldGoldManager.h"
#include "game/save/LocalSave.h"
#include "game/world/LevelInfo.h"

#include <limits>

namespace {
class LevelInfoTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gold = std::make_unique<PlayerInfo::WorldGoldManager>(0);
        PlayerInfo::PlayerManager::Instance()->Init(gold.get());
    }
    void TearDown() override {
        gold.reset();
        EngineTest::TearDown();
    }
    // Cost doubles per level: 200 at level 1, 400 at level 2, 800 at level 3.
    static double Doubling(int level) { return 100.0 * (1 << level); }
    std::unique_ptr<PlayerInfo::WorldGoldManager> gold;
};
} // namespace

TEST_F(LevelInfoTest, PaidLevelUpTakesTheCostOfTheCurrentLevel) {
    LevelInfo info("lv", 10, Doubling, 1);
    EXPECT_EQ(info.Level(), 1);
    EXPECT_EQ(info.GetLevelUpCost(), 200.0);
    gold->AddGold(199);
    EXPECT_FALSE(info.LevelUp(false));
    EXPECT_EQ(info.Level(), 1);
    EXPECT_EQ(gold->Gold(), 199.0);
    // 199 + 401 = 600 covers exactly two levels, 200 then 400, so the second purchase also proves
    // that a price equal to the gold held is accepted.
    gold->AddGold(401);
    EXPECT_TRUE(info.LevelUp(false));
    EXPECT_EQ(gold->Gold(), 400.0);
    EXPECT_TRUE(info.LevelUp(false));
    EXPECT_EQ(gold->Gold(), 0.0);
    EXPECT_EQ(info.Level(), 3);
    EXPECT_TRUE(info.LevelUp(true)); // free: no gold needed
    EXPECT_EQ(info.Level(), 4);
    LocalSave::Instance()->OnUpdate();
    EXPECT_EQ(PlayerPrefs::GetInt("lv"), 4);
    LevelInfo again("lv", 10, Doubling, 1);
    EXPECT_EQ(again.Level(), 4);
}

TEST_F(LevelInfoTest, AtItsMaximumEveryLevelUpIsRefusedWithAWarning) {
    // Stored before construction, because LevelInfo takes a saved level over the starting level 1.
    PlayerPrefs::SetInt("top", 5);
    LevelInfo info("top", 5, Doubling, 1);
    gold->AddGold(1e9);
    LogCapture log;
    EXPECT_FALSE(info.LevelUp(false));
    EXPECT_FALSE(info.LevelUp(true));
    EXPECT_EQ(info.Level(), 5);
    EXPECT_EQ(gold->Gold(), 1e9);
    ASSERT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_EQ(log.entries()[0].text, "[LevelInfo]:level is Max");
}

// Even the largest finite double is below infinity, so such a level can't be bought.
TEST_F(LevelInfoTest, AnInfiniteCostIsNeverCovered) {
    LevelInfo info(
        "inf", 999, [](int) { return std::numeric_limits<double>::infinity(); }, 1);
    gold->AddGold(std::numeric_limits<double>::max());
    EXPECT_FALSE(info.LevelUp(false));
    EXPECT_EQ(info.Level(), 1);
}
