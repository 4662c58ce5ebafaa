// A boss wave as the player meets it: the announcement names the boss, the
// battle screen's boss bar shows it from the start of the wave, follows it
// and leaves once it has fallen; other waves show no bar.
#include "engine/storage/PlayerPrefs.h"
#include "support/PlayedGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {
class BossWaveTest : public ::testing::Test {
protected:
    TempDir temp{"bulwark-boss"};
    const std::string dir = temp.path();

    // A save at `wave` whose first `heroes` heroes are armed with `arrow`.
    std::string Save(int wave, int heroes, int arrow) {
        std::string save = dir + "/save-" + std::to_string(wave) + "-" + std::to_string(heroes) + ".db";
        PlayerPrefs::UseFile(save);
        PlayerPrefs::SetInt("WorldInfo_wave", wave);
        for (int i = 1; i <= heroes; ++i) {
            PlayerPrefs::SetInt("HeroInfo_" + std::to_string(i) + "_unlock", 1);
            PlayerPrefs::SetInt("HeroInfo_" + std::to_string(i) + "_arrowAttackData", arrow);
        }
        PlayerPrefs::Close();
        return save;
    }
    Played Run(const std::string& save, const std::string& script) {
        std::string path = dir + "/script.txt";
        std::ofstream(path) << script;
        return Play("--save " + save + " --script " + path);
    }
};
} // namespace

TEST_F(BossWaveTest, TheAnnouncementAndTheBarNameTheBossOfTheWave) {
    struct Case {
        int wave;
        const char* boss; // nullptr: no bar
    };
    for (auto [wave, boss] : {Case{9, nullptr}, {10, "Ogre"}, {20, "Golem"}, {30, "Dragon"}}) {
        Played r = Run(Save(wave, 1, 1), "wait 0.5\nreport\n");
        ASSERT_EQ(r.code, 0) << r.out;
        ASSERT_EQ(r.reports.size(), 1u) << r.out;
        const auto& seen = r.reports[0];
        EXPECT_EQ(seen["battleState"], "ShowWave") << wave;
        EXPECT_TRUE(Shows(seen, "UITip")) << wave;
        if (!boss) {
            EXPECT_TRUE(seen["hud"]["boss"].is_null()) << wave << ": " << seen["hud"]["boss"];
            continue;
        }
        ASSERT_TRUE(seen["hud"]["boss"].is_object()) << wave;
        EXPECT_EQ(seen["hud"]["boss"]["name"], boss) << wave;
        EXPECT_NE(seen["hud"]["boss"]["health"], "0") << "the bar starts full";
    }
}

TEST_F(BossWaveTest, TheBarFollowsTheBossAndLeavesWhenItFalls) {
    // Eight heroes with level-20 arrows kill the wave-10 ogre within a few
    // seconds of its arrival; the bar shows it at 0 for a moment, then goes.
    Played r = Run(Save(10, 8, 20), "wait 8\nreport\nwait 2\nreport\n");
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.reports.size(), 2u) << r.out;
    EXPECT_EQ(r.reports[0]["hud"]["boss"]["name"], "Ogre") << r.reports[0]["hud"];
    EXPECT_EQ(r.reports[1]["battleState"], "NextWave");
    EXPECT_TRUE(r.reports[1]["hud"]["boss"].is_null()) << r.reports[1]["hud"];
}
