/*
 * Checks how single records of a table are validated while it loads. Each test starts from a
 * complete record, changes or removes a field, writes the table as JSON and fetches it through
 * ConfigManager::GetConfig. A record with an unusable field is dropped with an error that names
 * file, record and field, and the rest of the table still serves. Duplicate keys only give a
 * warning and the record stays. Record numbers in the messages count from 0, so the altered second
 * hero is "record 1".
 */
#include "support/EngineFixture.h"

#include "ConfigTestAssets.h"
#include "engine/core/Log.h"
#include "game/config/ConfigManager.h"
#include "game/config/HeroConfig.h"
#include "game/config/LanguageConfig.h"

#include <nlohmann/json.hpp>
#include <string>

namespace {
class ConfigRecordCheckTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.Use();
        // The prefab that good records point to must exist, or they would be rejected for their
        // reference as well.
        assets.WriteTemplate("Prefabs/Hero");
    }
    // A record that passes every check, so whatever is reported after one field is altered comes
    // from that field.
    static nlohmann::json GoodHero(int id) {
        return {{"ID", id},
                {"Prefab", "@Prefabs/Hero"},
                {"InitLevelCost", 10},
                {"LevellValue", 1.2},
                {"InitAttack", 5},
                {"AddAttack", 1},
                {"AttackTimes", 1},
                {"AttackRange", 5},
                {"CriticalChance", 0.1},
                {"CriticalHitDamage", 1.5},
                {"SkillConvertLevel", 5},
                {"SkillValue", 0.02},
                {"SkillType", "AddGold"}};
    }
    // Loads a HeroConfig of a good record 1 followed by `second`.
    HeroConfig* LoadHeroes(const nlohmann::json& second) {
        // The good record comes first, so the table keeps at least one usable record and is not
        // refused as a whole.
        nlohmann::json table = {{"type", "HeroConfig"}, {"tableList", {GoodHero(1), second}}};
        assets.Write("Config/HeroConfig.json", table.dump());
        // Nothing has called LoadConfig, so this request loads the table itself and logs the
        // early-load warning, which tests counting warnings must include.
        return ConfigManager::GetConfig<HeroConfig>();
    }
    ConfigTestAssets assets;
};
} // namespace

TEST_F(ConfigRecordCheckTest, ARecordWithABadFieldIsLeftOutAndNamed) {
    struct Case {
        const char* field;
        // JSON null serves as the mark for removal, so a field that is present but null is not
        // among the cases.
        nlohmann::json value; // null: the field is removed
        const char* problem;
    };
    // The cases go from shape to meaning: missing, wrong type, unknown name, a reference that does
    // not load or is empty, and last a number of the right type outside its range, such as a
    // CriticalChance of 1.5 where 0.1 is accepted.
    const Case cases[] = {
        {"AttackTimes", nullptr, "field 'AttackTimes': missing"},
        {"AttackTimes", "fast", "field 'AttackTimes': expected a number, got \"fast\""},
        {"ID", 2.5, "field 'ID': expected a whole number, got 2.5"},
        {"SkillType", "Fly", "field 'SkillType': expected one of None, AddAttack"},
        {"SkillType", 42, "field 'SkillType': expected one of"},
        {"Prefab", "@Prefabs/Nope", "field 'Prefab': did not load"},
        {"Prefab", "", "field 'Prefab': expected a reference"},
        {"AttackTimes", 0, "field 'AttackTimes': not a usable value"},
        {"CriticalChance", 1.5, "field 'CriticalChance': not a usable value"},
        {"SkillConvertLevel", -1, "field 'SkillConvertLevel': not a usable value"},
    };
    for (const Case& c : cases) {
        // Without the reset GetConfig would return the table filed by the previous case, and the
        // new file would never be read.
        Engine::Reset();
        nlohmann::json second = GoodHero(2);
        if (c.value.is_null())
            second.erase(c.field);
        else
            second[c.field] = c.value;
        LogCapture capture;
        HeroConfig* heroes = LoadHeroes(second);
        ASSERT_NE(heroes, nullptr) << c.problem;
        // Only the good record is left, and it can still be found by its key.
        EXPECT_EQ(heroes->tableList.size(), 1u) << c.problem;
        EXPECT_NE(heroes->GetConfigInfoByKey(1), nullptr) << c.problem;
        EXPECT_TRUE(
            capture.Contains(std::string("[HeroConfig]:Config/HeroConfig.json: record 1: ") + c.problem))
            << c.problem;
        EXPECT_TRUE(capture.Contains("; the record is left out")) << c.problem;
    }
}

// InitLevelCost and LevellValue may be left out together: the record stays in the list and no
// error is logged. The early-load warning still appears, so only errors are counted.
TEST_F(ConfigRecordCheckTest, OptionalFieldsMayBeAbsent) {
    nlohmann::json second = GoodHero(2);
    second.erase("InitLevelCost");
    second.erase("LevellValue");
    LogCapture capture;
    HeroConfig* heroes = LoadHeroes(second);
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(heroes->tableList.size(), 2u);
    EXPECT_EQ(capture.Count(LogType::Error), 0u);
}

TEST_F(ConfigRecordCheckTest, ADuplicateKeyIsReportedAndTheFirstRecordServes) {
    nlohmann::json second = GoodHero(1);
    // A different attack value shows which of the two records the lookup returns: 5 from the
    // first, not 99.
    second["InitAttack"] = 99;
    LogCapture capture;
    HeroConfig* heroes = LoadHeroes(second);
    ASSERT_NE(heroes, nullptr);
    // A duplicate stays in tableList, unlike a record with a bad field; only the lookup by key
    // passes over it.
    EXPECT_EQ(heroes->tableList.size(), 2u);
    EXPECT_EQ(heroes->GetConfigInfoByKey(1)->InitAttack, 5.0f);
    EXPECT_TRUE(capture.Contains("Config/HeroConfig.json: record 1: field 'ID': the key 1 is already taken "
                                 "by record 0; the first one is used"));
    EXPECT_EQ(capture.Count(LogType::Warning), 2u) << "the early-load warning and the duplicate";
}

TEST_F(ConfigRecordCheckTest, StringKeyedTablesNameTheirKeyField) {
    // Of the four records, 0 and 1 stay and 2 and 3 are left out, hence the size of 2. Record 1
    // has no "zh" and is kept, while record 3 is dropped for want of "en", so only the latter is
    // required.
    assets.Write("Config/LanguageConfig.json", R"({"type": "LanguageConfig", "tableList": [
        {"key": "Hello", "zh": "你好", "en": "Hello"},
        {"key": "Hello", "en": "Hi"},
        {"zh": "无", "en": "No key"},
        {"key": "Bye", "zh": "再见"}]})");
    LogCapture capture;
    auto* texts = ConfigManager::GetConfig<LanguageConfig>();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->tableList.size(), 2u);
    // The first "Hello" record answers, not the "Hi" of its duplicate.
    EXPECT_EQ(texts->GetStringContent("Hello"), "Hello");
    EXPECT_TRUE(capture.Contains("record 1: field 'key': the key Hello is already taken by record 0"));
    EXPECT_TRUE(capture.Contains("record 2: field 'key': missing"));
    EXPECT_TRUE(capture.Contains("record 3: field 'en': missing"));
}
