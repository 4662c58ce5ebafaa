/*
 * Checks how configuration tables are loaded from JSON assets, filed under their class name and
 * handed out by GetConfig. Each test writes small asset files, then either loads them all with
 * LoadConfig or asks for one table early, which loads it on demand with a warning. Both ways share
 * the static ConfigManager::dict, so a table filed by one is kept by the other until the engine is
 * reset. Log captures show which steps must be silent and which must report a problem.
 */
#include "support/EngineFixture.h"

#include "ConfigTestAssets.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Log.h"
#include "game/config/ConfigManager.h"
#include "game/config/HeroConfig.h"
#include "game/config/WorldInfoConfig.h"

#include <string>

namespace Demo {
// A table class inside a namespace, needed because its C++ name and the name it is filed under are
// spelled differently.
class NsTable : public DataAsset {
public:
    int value = 0;
};
} // namespace Demo
REGISTER_DATA_ASSET(Demo::NsTable, value);

namespace {
class ConfigManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The templates are written up front because the tables refer to them with "@Prefabs/...",
        // and a reference that does not load can make a record or table unusable.
        assets.Use();
        assets.WriteTemplate("Prefabs/W1");
        assets.WriteTemplate("Prefabs/W2");
    }
    // Builds a WorldInfoConfig with a single world, whose prefab reference tells two copies of the
    // table apart.
    static std::string Worlds(const std::string& prefab) {
        return R"({"type": "WorldInfoConfig", "tableList": [{"WorldID": 1, "WorldPrefab": ")" + prefab +
               R"("}]})";
    }
    ConfigTestAssets assets;
};

// Looks for a fragment rather than a whole text, so the tests fix the telling part of a message
// and not its full wording.
bool AnyContains(const std::vector<std::string>& texts, const std::string& fragment) {
    for (const std::string& t : texts)
        if (t.find(fragment) != std::string::npos) return true;
    return false;
}
} // namespace

TEST_F(ConfigManagerTest, FilesEachTableUnderItsClassName) {
    assets.Write("Config/WorldInfoConfig.json", Worlds("@Prefabs/W1"));
    ConfigManager::Instance()->LoadConfig();
    ASSERT_EQ(ConfigManager::dict.count("WorldInfoConfig"), 1u);
    // The capture starts after LoadConfig, so it records only what GetConfig itself logs.
    LogCapture capture;
    auto* worlds = ConfigManager::GetConfig<WorldInfoConfig>();
    ASSERT_NE(worlds, nullptr);
    EXPECT_EQ(worlds->tableList.size(), 1u);
    EXPECT_EQ(capture.entries().size(), 0u) << "a filed table is served quietly";
}

// Both files hold the same class under different file names. The key is the class, so they compete
// for one entry: A is filed and B is dropped without replacing it.
TEST_F(ConfigManagerTest, TheFirstAssetOfAClassWinsWithoutAMessage) {
    assets.Write("Config/A.json", Worlds("@Prefabs/W1"));
    assets.Write("Config/B.json", Worlds("@Prefabs/W2"));
    LogCapture capture;
    ConfigManager::Instance()->LoadConfig();
    auto* worlds = ConfigManager::GetConfig<WorldInfoConfig>();
    ASSERT_NE(worlds, nullptr);
    EXPECT_EQ(worlds->name, "A");
    EXPECT_FALSE(capture.Contains("WorldInfoConfig:")) << "the second copy is ignored silently";
}

// The table loaded on demand is filed at once, so the second request finds it and stays quiet.
// LoadConfig must not replace it, or pointers handed out earlier would no longer be the table in
// use.
TEST_F(ConfigManagerTest, ATableAskedForEarlyIsLoadedOnItsOwnAfterOneWarning) {
    assets.Write("Config/WorldInfoConfig.json", Worlds("@Prefabs/W1"));
    LogCapture capture;
    auto* first = ConfigManager::GetConfig<WorldInfoConfig>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_TRUE(capture.Contains("资源没有被加载:WorldInfoConfig"));
    EXPECT_EQ(ConfigManager::GetConfig<WorldInfoConfig>(), first);
    EXPECT_EQ(capture.Count(LogType::Warning), 1u) << "no second warning";
    ConfigManager::Instance()->LoadConfig();
    EXPECT_EQ(ConfigManager::GetConfig<WorldInfoConfig>(), first) << "the later load keeps the filed table";
}

// Three spellings meet here: the file is NsTable.json, its type field says Demo::NsTable, and the
// key in dict is Demo.NsTable. The early request has to get from the class to the file without the
// namespace.
TEST_F(ConfigManagerTest, ANamespacedTableIsLoadedByItsClassName) {
    assets.Write("Config/NsTable.json", R"({"type": "Demo::NsTable", "value": 7})");
    LogCapture capture;
    auto* table = ConfigManager::GetConfig<Demo::NsTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->value, 7);
    EXPECT_TRUE(capture.Contains("资源没有被加载:Demo.NsTable"));
    EXPECT_EQ(ConfigManager::dict.count("Demo.NsTable"), 1u);
}

TEST_F(ConfigManagerTest, AMissingTableGivesNothingWithAnError) {
    LogCapture capture;
    EXPECT_EQ(ConfigManager::GetConfig<HeroConfig>(), nullptr);
    EXPECT_TRUE(capture.Contains("[ConfigManager]:获取配置发生错误 没有找到此配置:HeroConfig"));
}

// dict is static and outlives any one test, so the reset has to empty it, or tables would leak
// from one test into the next.
TEST_F(ConfigManagerTest, EngineResetForgetsTheTables) {
    assets.Write("Config/WorldInfoConfig.json", Worlds("@Prefabs/W1"));
    ConfigManager::Instance()->LoadConfig();
    Engine::Reset();
    EXPECT_TRUE(ConfigManager::dict.empty());
}

// Unusable tables: the start-up reports each one and goes on without it.
TEST_F(ConfigManagerTest, UnusableTablesAreReportedByName) {
    struct Case {
        const char* file;
        const char* text;
        const char* table;
        const char* why;
    };
    // Each table fails at a different stage: JSON that breaks off, a list without records, a
    // required template that is not given, and a list that lacks the record with key 1.
    const Case cases[] = {
        {"Config/HeroConfig.json", "{ \"type\": \"HeroConfig\", \"tableList\": [ ", "HeroConfig",
         "missing or unreadable"},
        {"Config/ArrowConfig.json", R"({"type": "ArrowConfig", "tableList": []})", "ArrowConfig",
         "no usable records"},
        {"Config/General.json", R"({"type": "General", "LbText": "@Prefabs/W1"})", "General",
         "the template Finger did not load"},
        {"Config/SendArrowConfig.json",
         R"({"type": "SendArrowConfig", "tableList": [{"ID": 2, "Prefab": "@Prefabs/W1"}]})",
         "SendArrowConfig", "no record with the key 1"},
    };
    for (const Case& c : cases)
        assets.Write(c.file, c.text);
    // Started before loading, since the problems are logged while LoadConfig runs. The same
    // problems are also kept in ContentErrors(), and both places are checked.
    LogCapture capture;
    ConfigManager::Instance()->LoadConfig();
    const auto& errors = ConfigManager::Instance()->ContentErrors();
    for (const Case& c : cases) {
        EXPECT_TRUE(AnyContains(errors, std::string("配置不可用:") + c.table + ": ")) << c.table;
        EXPECT_TRUE(AnyContains(errors, c.why)) << c.why;
        EXPECT_TRUE(capture.Contains(std::string("[ConfigManager]:配置不可用:") + c.table)) << c.table;
    }
    EXPECT_TRUE(capture.Contains("Config/HeroConfig.json: malformed JSON"))
        << "the loader names the broken file";
    EXPECT_EQ(ConfigManager::GetConfig<HeroConfig>(), nullptr);
}
