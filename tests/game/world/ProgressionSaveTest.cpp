// Runs the real executable several times on one save file: progress made or stored
// before quitting is there after the restart, and a running buff keeps
// running across it and ends on time.
#include "engine/core/Clock.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
nlohmann::json RunReport(const std::string& args) {
    std::string cmd = std::string(BULWARK_APP_PATH) + " --headless --report " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::string out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    pclose(p);
    // The report is the last line.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    size_t line = out.rfind('\n');
    return nlohmann::json::parse(out.substr(line == std::string::npos ? 0 : line + 1), nullptr, false);
}

class ProgressionSaveTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::UseMemory(); }
    // Changes the save file the way an earlier session would have left it.
    template <typename F> void EditSave(F edit) {
        PlayerPrefs::UseFile(save);
        edit();
        PlayerPrefs::Close();
    }
    TempDir temp{"bulwark-progress"};
    const std::string dir = temp.path(), save = dir + "/save.db";
};

// What a restart must give back exactly: progress, currencies, board and heroes.
void ExpectSameProgress(const nlohmann::json& before, const nlohmann::json& after) {
    for (const char* key : {"wave", "worldId", "worldWave", "diamonds", "freeStock", "seats", "heroes"})
        EXPECT_EQ(after[key], before[key]) << key;
    double gold = before["gold"];
    EXPECT_NEAR(after["gold"].get<double>(), gold, 1e-12 * std::max(1.0, gold)); // 15 digits are saved
}

// A second run short enough that nothing of the battle happens in it shows the
// state the previous run left.
constexpr const char* kGlance = "--frames 20 --dt 0.05 --save ";
} // namespace

TEST_F(ProgressionSaveTest, ProgressAndBuffsOutliveARestart) {
    // A fresh game played for 40 s: the free stock refills once (3 -> 4).
    nlohmann::json first = RunReport("--frames 400 --dt 0.1 --save " + save);
    ASSERT_EQ(first["gameState"], "Battle") << first.dump();
    EXPECT_EQ(first["wave"], 1);
    EXPECT_EQ(first["worldId"], 1);
    EXPECT_EQ(first["worldWave"], 1);
    EXPECT_EQ(first["freeStock"], 4);
    EXPECT_EQ(first["gold"], 0.0);
    EXPECT_EQ(first["maxHealth"], 50.0);
    EXPECT_LE(first["health"].get<double>(), 50.0);
    ASSERT_EQ(first["seats"].size(), 12u);
    ASSERT_EQ(first["heroes"].size(), 8u);
    EXPECT_TRUE(first["buffs"].empty());
    nlohmann::json glance = RunReport(kGlance + save);
    ExpectSameProgress(first, glance);
    EXPECT_EQ(glance["health"], 50.0); // a start begins with a full rampart

    // What a longer session leaves behind: wave 150, gold, diamonds, levels,
    // seats, a hero with its arrow, and a Speed buff bought with 300 s left.
    int64_t speedEnd = Clock::SystemTicks() + 300 * DateTime::TicksPerSecond;
    EditSave([&] {
        PlayerPrefs::SetInt("WorldInfo_wave", 150);
        PlayerPrefs::SetString("Player_Gold_World_0", "1234.5");
        PlayerPrefs::SetInt("Player_Diamond_World_0", 17);
        PlayerPrefs::SetInt("ClientInfo_leftLevelData", 3);
        PlayerPrefs::SetInt("LimitComplex_PosInfo_5_posItemLevel", 4);
        PlayerPrefs::SetInt("HeroInfo_1_unlock", 1);
        PlayerPrefs::SetInt("HeroInfo_1_level", 6);
        PlayerPrefs::SetInt("HeroInfo_1_arrowAttackData", 4);
        PlayerPrefs::SetString("buff_Speed", std::to_string(speedEnd));
    });
    nlohmann::json second = RunReport(kGlance + save);
    ASSERT_EQ(second["gameState"], "Battle") << second.dump();
    EXPECT_EQ(second["wave"], 150);
    EXPECT_EQ(second["worldId"], 2);
    EXPECT_EQ(second["worldWave"], 50);
    EXPECT_EQ(second["gold"], 1234.5);
    EXPECT_EQ(second["diamonds"], 17);
    EXPECT_EQ(second["maxHealth"], 70.0);
    EXPECT_EQ(second["seats"][5], 4);
    EXPECT_EQ(second["heroes"][0]["unlock"], true);
    EXPECT_EQ(second["heroes"][0]["level"], 6);
    EXPECT_EQ(second["heroes"][0]["arrow"], 4);
    EXPECT_EQ(second["heroes"][1]["unlock"], false);

    // 30 s of play at wave 150 (the battle may win gold or lose the wave):
    // the next start shows exactly what it left.
    nlohmann::json played = RunReport("--frames 300 --dt 0.1 --save " + save);
    nlohmann::json after = RunReport(kGlance + save);
    ExpectSameProgress(played, after);

    // The buff runs on the wall clock. Each headless run starts at the real
    // time and then moves on with its own time, so every run starts with
    // nearly 300 s left (the runs so far took little real time) ...
    ASSERT_TRUE(after["buffs"].contains("Speed")) << after.dump();
    double left = after["buffs"]["Speed"];
    EXPECT_LE(left, 299.0);
    EXPECT_GT(left, 270.0);
    // ... a run of 280 s ends with the buff still running, at most 20 s left ...
    nlohmann::json third = RunReport("--frames 1120 --dt 0.25 --save " + save);
    ASSERT_TRUE(third["buffs"].contains("Speed")) << third.dump();
    EXPECT_LE(third["buffs"]["Speed"].get<double>(), 20.0);
    // ... and one of 310 s outlasts it.
    nlohmann::json fourth = RunReport("--frames 1240 --dt 0.25 --save " + save);
    EXPECT_FALSE(fourth["buffs"].contains("Speed")) << fourth.dump();
}
