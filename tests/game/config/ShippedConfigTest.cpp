/*
 * Runs against the staged game assets and checks that the tables load without messages and agree
 * with each other and with the names the code asks for. Most tests load the configuration through
 * ConfigManager and then compare table contents. The last one starts the game instead, steps it
 * into the battle state and counts the copies in the pools built on the way. The expected counts
 * mirror the shipped data, so adding or removing records can require changes here.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/config/ArrowConfig.h"
#include "game/config/ConfigManager.h"
#include "game/config/HeroConfig.h"
#include "game/config/LanguageConfig.h"
#include "game/config/MonsterPrefabConfig.h"
#include "game/config/SendArrowConfig.h"
#include "game/config/SpinConfig.h"
#include "game/config/SpriteConfig.h"
#include "game/config/StoreConfig.h"
#include "game/config/WorldInfoConfig.h"
#include "game/core/EnumNames.h"
#include "game/core/GameBoot.h"
#include "game/core/GameStateMgr.h"
#include "game/pool/NodePoolManager.h"

#include <map>
#include <set>
#include <string>

// The configuration the game ships: every table loads cleanly and holds what
// the game asks for.
namespace {
// The fixture reads the staged assets.
class ShippedConfigTest : public EngineTest {};
} // namespace

TEST_F(ShippedConfigTest, EveryTableLoadsWithoutAMessage) {
    LogCapture capture;
    ConfigManager::Instance()->LoadConfig();
    // Content errors and log entries are reported one by one, so a single run names every problem
    // found.
    for (const std::string& e : ConfigManager::Instance()->ContentErrors())
        ADD_FAILURE() << e;
    for (const auto& e : capture.entries())
        ADD_FAILURE() << e.text;
    EXPECT_EQ(ConfigManager::TableCount(), 11);
    EXPECT_EQ(ConfigManager::GetConfig<ArrowConfig>()->tableList.size(), 20u);
    EXPECT_EQ(ConfigManager::GetConfig<HeroConfig>()->tableList.size(), 8u);
    EXPECT_EQ(ConfigManager::GetConfig<MonsterPrefabConfig>()->tableList.size(), 6u);
    EXPECT_NE(ConfigManager::GetConfig<SendArrowConfig>()->GetConfigInfoByKey(1), nullptr);
    EXPECT_EQ(ConfigManager::GetConfig<SpinConfig>()->tableList.size(), 8u);
    // A lower bound, unlike the exact counts above: further worlds can be added without touching
    // this test.
    EXPECT_GE(ConfigManager::GetConfig<WorldInfoConfig>()->tableList.size(), 3u);
}

TEST_F(ShippedConfigTest, EachHeroBringsADifferentSkill) {
    ConfigManager::Instance()->LoadConfig();
    std::set<SkillType> skills;
    for (const HeroConfigInfo& hero : ConfigManager::GetConfig<HeroConfig>()->tableList) {
        // None is ruled out separately, because in the set below it would count as one more
        // distinct skill.
        EXPECT_NE(hero.SkillType, SkillType::None) << hero.ID;
        skills.insert(hero.SkillType);
    }
    // The set drops duplicates, so eight entries among eight heroes mean that no two share a
    // skill.
    EXPECT_EQ(skills.size(), 8u);
}

TEST_F(ShippedConfigTest, TheWheelHasBothPrizesAndTheStoreEveryOffer) {
    ConfigManager::Instance()->LoadConfig();
    std::set<PrizeType> prizes;
    for (const SpinInfo& slice : ConfigManager::GetConfig<SpinConfig>()->tableList)
        prizes.insert(slice.RewardEnum);
    // Comparing whole sets demands that both prizes occur on the wheel and that no other kind
    // does.
    EXPECT_EQ(prizes, (std::set<PrizeType>{PrizeType::Diamond, PrizeType::Earnings}));
    auto* store = ConfigManager::GetConfig<StoreConfig>();
    EXPECT_FALSE(store->GetGoldStoreList().empty());
    std::set<StoreType> buffs;
    for (const StoreConfigInfo* offer : store->GetBuffStoreList())
        buffs.insert(offer->type);
    // Counts distinct buff types, not offers; two offers of the same type would add only one.
    EXPECT_EQ(buffs.size(), 6u);
}

TEST_F(ShippedConfigTest, EveryTextAndPictureTheGameAsksForExists) {
    ConfigManager::Instance()->LoadConfig();
    auto* texts = ConfigManager::GetConfig<LanguageConfig>();
    auto* sprites = ConfigManager::GetConfig<SpriteConfig>();
    std::vector<std::string> keys = {"ArrowLevelInfo", "SpinADCount"};
    std::vector<std::string> pictures = {"Gold", "Diamond", "Img_Time", "FlyMainCoin"};
    for (int id = 1; id <= 8; ++id) {
        keys.push_back("HeroName" + std::to_string(id));
        pictures.push_back("Hero_head_" + std::to_string(id));
    }
    // The names come from the enum's entries, so each entry needs both a text and a picture called
    // "Skill_" plus its name.
    for (const auto& [skill, name] : EnumNames<SkillType>::Entries()) {
        keys.push_back("Skill_" + name);
        pictures.push_back("Skill_" + name);
    }
    for (const StoreConfigInfo& offer : ConfigManager::GetConfig<StoreConfig>()->tableList)
        pictures.push_back(offer.Img);
    // Needed for the texts: a missing one returns its own key, which is not empty and would pass
    // the check below. Only the logged messages reveal it.
    LogCapture capture;
    for (const std::string& key : keys)
        EXPECT_FALSE(texts->GetStringContent(key).empty()) << key;
    for (const std::string& picture : pictures)
        EXPECT_NE(sprites->GetConfigInfoByKey(picture), nullptr) << picture;
    for (const auto& e : capture.entries())
        ADD_FAILURE() << e.text;
}

TEST_F(ShippedConfigTest, TheStartUpCreatesEveryPoolWithItsCount) {
    GameBoot::CreateFirstScene();
    Step(14); // both 0.1 s waits of the walk, and the pools' first frame
    // An assertion, because the pool sizes mean nothing if the walk has not reached the battle.
    ASSERT_EQ(GameStateMgr::Instance()->CurState(), GameState::Battle);
    EXPECT_TRUE(ConfigManager::Instance()->ContentErrors().empty());
    std::map<std::string, size_t> sizes;
    // Windows keep private pools of their own (the HUD's coins); only the
    // start-up's pools count here.
    Node* uiRoot = Node::FindInScene("----------UI---------");
    for (BasePoolComponent* pool : FindObjectsOfType<BasePoolComponent>(true)) {
        if (uiRoot && pool->transform->IsChildOf(uiRoot->transform)) continue;
        sizes[pool->node->name] = pool->PoolList.size() + pool->GetList.size();
    }
    struct Case {
        const char* pool;
        size_t size;
    };
    // In the arrow, hero and monster tables the first record's pool is twice as large as the
    // others: Arrow1 has 24 against 12, Hero1 4 against 2, Goblin 24 against 12. A name that was
    // not found reads as 0 from the map and fails its comparison.
    for (auto [pool, size] : {Case{"TextAnimation", 50},
                              {"Finger", 4},
                              {"ShowEffect", 10},
                              {"ComplexEffect", 12},
                              {"BasePool_Arrow1", 24},
                              {"BasePool_Arrow2", 12},
                              {"BasePool_Arrow20", 12},
                              {"BasePool_ArrowLb", 14},
                              {"BasePool_Hero1", 4},
                              {"BasePool_Hero8", 2},
                              {"BasePool_Goblin", 24},
                              {"BasePool_DragonBoss", 12},
                              {"BasePool_MonsterProgress", 9},
                              {"BasePool_SendArrow", 32}})
        EXPECT_EQ(sizes[pool], size) << pool;
    // The terms are the four pools listed first, 20 arrows, ArrowLb, 8 heroes, 6 monsters,
    // MonsterProgress and SendArrow, 41 in all. Pools are keyed by node name, so two with the same
    // name would count once. A missing name looked up above would have added an entry of its own.
    EXPECT_EQ(sizes.size(), 4u + 20 + 1 + 8 + 6 + 1 + 1);
    Node* worldCanvas = Node::FindInScene("worldCanvas");
    auto* arrows = ConfigManager::GetConfig<ArrowConfig>();
    EXPECT_EQ(arrows->arrowLevel->defaultParent.get(), worldCanvas->transform)
        << "labels go to the world canvas";
}
