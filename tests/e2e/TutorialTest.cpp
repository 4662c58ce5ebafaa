// A newcomer's first minutes from a fresh save, played headless through the
// game's own input: the player looks at the report, does exactly what the
// finger shows (a tap at its point, a drag from its start to its end) and
// closes what pops up; when no finger is shown, the player waits. Once the
// first upgrades are done the player plays on (AutoPlayer) until the wheel's
// button appears, and the finger leads to the free first spin. The test
// asserts at every step where the finger is and that following it did what
// the step is about; a second run on the same save resumes where the first
// one stopped.
#include "engine/storage/PlayerPrefs.h"
#include "game/sim/AutoPlayer.h"
#include "support/LiveGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {
bool Shows(const nlohmann::json& report, const char* window) {
    const auto& shown = report["shownWindows"];
    return std::find(shown.begin(), shown.end(), window) != shown.end();
}
const nlohmann::json& Finger(const nlohmann::json& report, const char* guide) {
    return report["guide"][guide]["finger"];
}
std::string Step(const nlohmann::json& report, const char* guide) {
    return report["guide"][guide]["step"];
}
std::string At(const nlohmann::json& point) {
    return std::to_string(point[0].get<double>()) + " " + std::to_string(point[1].get<double>());
}
// What the finger shows, as script lines.
std::string Follow(const nlohmann::json& finger) {
    if (finger["method"] == "GuidePress") return "tap " + At(finger["at"]) + "\nwait 0.5";
    return "drag " + At(finger["from"]) + " " + At(finger["to"]) + " 0.5\nwait 0.5";
}
// Closes what popped up (a new arrow level, a panel).
const char* ClosePopups = "click-if btnOK\nwait 0.3\nclick-if btn_close\nwait 0.3\nclick-if btn_close\nwait 0.3";

class TutorialTest : public ::testing::Test {
protected:
    std::string Log() const {
        std::ifstream in(errors);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempDir dir{"bulwark-tutorial"};
    const std::string save = dir / "save.db", errors = dir / "stderr.txt";
};
} // namespace

TEST_F(TutorialTest, ANewcomerWhoFollowsTheFingerEndsEveryGuide) {
    LiveGame game("--save " + save, errors);
    nlohmann::json seen = game.Do("wait 1.5");
    ASSERT_FALSE(seen.is_null()) << Log();
    for (const char* g : {"main", "merge", "touch", "spin"})
        EXPECT_FALSE(seen["guide"][g]["done"]) << g;
    ASSERT_EQ(Step(seen, "main"), "AddArrow");
    EXPECT_EQ(Step(seen, "merge"), "Complex");
    EXPECT_EQ(Step(seen, "touch"), "TouchPlayMonster");
    EXPECT_EQ(Step(seen, "spin"), "StartTurn");
    EXPECT_TRUE(Finger(seen, "spin").is_null()) << "no wheel on the battle screen yet";

    // Make an arrow: the finger taps the create button, at the bottom middle.
    const auto& create = Finger(seen, "main");
    ASSERT_FALSE(create.is_null());
    EXPECT_EQ(create["method"], "GuidePress");
    EXPECT_NEAR(create["at"][0].get<double>(), 375.0, 60.0);
    EXPECT_LT(create["at"][1].get<double>(), 160.0);
    EXPECT_TRUE(Finger(seen, "merge").is_null());
    EXPECT_TRUE(Finger(seen, "touch").is_null());
    const nlohmann::json createAt = create["at"]; // kept: `seen` moves on
    seen = game.Do(Follow(create));
    ASSERT_FALSE(seen.is_null()) << Log();
    EXPECT_EQ(seen["seats"][0], 1);
    seen = game.Do(ClosePopups);

    // Hand it to the first hero: a drag from the first seat to the first slot.
    ASSERT_EQ(Step(seen, "main"), "AddHeroArrow");
    const auto& hand = Finger(seen, "main");
    ASSERT_FALSE(hand.is_null());
    EXPECT_EQ(hand["method"], "GuideMove");
    EXPECT_LT(hand["to"][0].get<double>(), 110.0) << "the first hero slot is on the left";
    EXPECT_GT(hand["to"][1].get<double>(), hand["from"][1].get<double>()) << "the slots are above the seats";
    seen = game.Do(Follow(hand));
    EXPECT_EQ(seen["heroes"][0]["arrow"], 1);
    EXPECT_EQ(Step(seen, "main"), "ReplaceArrow");

    // Until two arrows can merge, the merge finger taps the create button
    // (the second arrow, then the third) and the touch finger asks for taps
    // on the monsters.
    int moves = 0, taps = 0, made = 0;
    auto leadingIn = [](const nlohmann::json& finger) { return !finger.is_null() && finger["leadIn"] == true; };
    while ((Finger(seen, "merge").is_null() || leadingIn(Finger(seen, "merge"))) && ++moves < 40) {
        if (leadingIn(Finger(seen, "merge"))) {
            const auto& lead = Finger(seen, "merge");
            EXPECT_EQ(lead["method"], "GuidePress");
            EXPECT_NEAR(lead["at"][0].get<double>(), createAt[0].get<double>(), 1.0) << "the create button";
            EXPECT_NEAR(lead["at"][1].get<double>(), createAt[1].get<double>(), 1.0);
            const int before = static_cast<int>(std::count(seen["seats"].begin(), seen["seats"].end(), 1));
            seen = game.Do(Follow(lead) + "\n" + ClosePopups);
            ASSERT_FALSE(seen.is_null()) << Log();
            EXPECT_EQ(std::count(seen["seats"].begin(), seen["seats"].end(), 1), before + 1) << "an arrow was made";
            ++made;
        } else if (!Finger(seen, "touch").is_null()) {
            seen = game.Do(Follow(Finger(seen, "touch")));
            ++taps;
            EXPECT_TRUE(Finger(seen, "touch").is_null() || Step(seen, "touch") == "End")
                << "the finger leaves with the tap";
        } else {
            EXPECT_TRUE(Finger(seen, "main").is_null()) << "the main finger showed before the merge";
            seen = game.Do("wait 1");
        }
        ASSERT_FALSE(seen.is_null()) << Log();
    }
    EXPECT_EQ(made, 2) << "the finger led to the second and the third arrow";
    const auto& merge = Finger(seen, "merge");
    ASSERT_FALSE(merge.is_null()) << seen.dump();
    EXPECT_EQ(merge["method"], "GuideMove");
    EXPECT_EQ(merge["leadIn"], false);
    seen = game.Do(Follow(merge));
    EXPECT_EQ(std::count(seen["seats"].begin(), seen["seats"].end(), 2), 1) << seen["seats"].dump();
    EXPECT_EQ(Step(seen, "merge"), "End");
    EXPECT_TRUE(Finger(seen, "merge").is_null());
    seen = game.Do(ClosePopups);

    // The merged arrow goes to the hero.
    const auto& replace = Finger(seen, "main");
    ASSERT_FALSE(replace.is_null()) << seen["guide"].dump();
    EXPECT_LT(replace["to"][0].get<double>(), 110.0);
    seen = game.Do(Follow(replace));
    EXPECT_EQ(seen["heroes"][0]["arrow"], 2);

    // Then the first hero, the rampart and the arrow production, each once
    // there is gold for it; meanwhile the player taps where the touch finger says.
    for (const char* step : {"LevelUpHero", "LevelRampart", "LevelArrow"}) {
        ASSERT_EQ(Step(seen, "main"), step) << seen["guide"].dump();
        for (int wait = 0; Finger(seen, "main").is_null() && wait < 400; ++wait) {
            if (Shows(seen, "UIFail")) seen = game.Do("click shipin\nwait 0.5");
            taps += Finger(seen, "touch").is_null() ? 0 : 1;
            seen = game.Do(Finger(seen, "touch").is_null() ? std::string("wait 1")
                                                           : Follow(Finger(seen, "touch")));
            ASSERT_FALSE(seen.is_null()) << Log();
        }
        const auto& upgrade = Finger(seen, "main");
        ASSERT_FALSE(upgrade.is_null()) << step << " after " << seen["gameTime"] << " s";
        EXPECT_EQ(upgrade["method"], "GuidePress");
        if (std::string(step) == "LevelUpHero")
            EXPECT_LT(upgrade["at"][0].get<double>(), 110.0) << "the first hero slot";
        else
            EXPECT_LT(upgrade["at"][1].get<double>(), 160.0) << "the bottom row of buttons";
        seen = game.Do(Follow(upgrade));
        EXPECT_TRUE(Shows(seen, std::string(step) == "LevelUpHero" ? "UIHeroInfo" : "UIClientInfo")) << step;
        EXPECT_NE(Step(seen, "main"), step);
        seen = game.Do(ClosePopups);
    }
    // The touch guide ends at wave 3 on its own.
    for (int wait = 0; Step(seen, "touch") != "End" && wait < 200; ++wait) {
        taps += Finger(seen, "touch").is_null() ? 0 : 1;
        seen = game.Do(Finger(seen, "touch").is_null() ? std::string("wait 1") : Follow(Finger(seen, "touch")));
    }
    EXPECT_EQ(Step(seen, "spin"), "StartTurn");

    // The player plays on until the wheel's button shows on the battle
    // screen; then the finger taps it.
    AutoPlayer player;
    for (int move = 0; Finger(seen, "spin").is_null() && seen["gameTime"] < 2400.0 && move < 4000; ++move) {
        seen = game.Do(player.NextMove(seen));
        ASSERT_FALSE(seen.is_null()) << Log();
    }
    const auto& wheelButton = Finger(seen, "spin");
    ASSERT_FALSE(wheelButton.is_null()) << "after " << seen["gameTime"] << " s: " << seen["guide"].dump();
    EXPECT_EQ(wheelButton["leadIn"], true) << seen.dump();
    EXPECT_EQ(wheelButton["method"], "GuidePress");
    EXPECT_GT(wheelButton["at"][0].get<double>(), 500.0) << "the wheel's button is on the right";
    EXPECT_FALSE(Shows(seen, "UISpin"));
    seen = game.Do(Follow(wheelButton));
    ASSERT_TRUE(Shows(seen, "UISpin")) << "the tap opened the wheel: " << seen.dump();

    // In the wheel, the finger taps the free spin, which turns the wheel and pays.
    const auto& freeSpin = Finger(seen, "spin");
    ASSERT_FALSE(freeSpin.is_null()) << seen["guide"].dump();
    EXPECT_EQ(freeSpin["leadIn"], false);
    EXPECT_NEAR(freeSpin["at"][0].get<double>(), 375.0, 120.0) << "the free spin sits under the wheel";
    const int diamonds = seen["diamonds"];
    const int spinsLeft = seen["spinsLeft"];
    seen = game.Do(Follow(freeSpin) + "\nwait 3.5");
    ASSERT_FALSE(seen.is_null()) << Log();
    EXPECT_EQ(Step(seen, "spin"), "End");
    EXPECT_GT(seen["diamonds"].get<int>(), diamonds) << "the free spin paid";
    EXPECT_EQ(seen["spinsLeft"], spinsLeft) << "and used none of the day's spins";
    seen = game.Do("click btnClose\nwait 0.5");
    EXPECT_FALSE(Shows(seen, "UISpin"));

    for (const char* g : {"main", "merge", "touch", "spin"}) {
        EXPECT_EQ(Step(seen, g), "End") << g;
        EXPECT_TRUE(Finger(seen, g).is_null()) << g;
    }
    EXPECT_GT(taps, 0) << "the touch finger was followed";
    EXPECT_EQ(game.End(), 0) << Log();

    PlayerPrefs::UseFile(save);
    for (const char* key : {"q508", "q508_complex", "q508_touch", "spinGuide"})
        EXPECT_EQ(PlayerPrefs::GetString(std::string("GuideInfo_GuideType_") + key), "End") << key;
    EXPECT_FALSE(PlayerPrefs::HasKey("GuideInfo_GuideType_End_q508"));
    PlayerPrefs::Close();
}

TEST_F(TutorialTest, ASecondRunOnTheSameSaveResumesAtTheSavedStep) {
    {
        LiveGame game("--save " + save, errors);
        nlohmann::json seen = game.Do("wait 1.5");
        ASSERT_FALSE(seen.is_null()) << Log();
        seen = game.Do(Follow(Finger(seen, "main")) + "\n" + ClosePopups);
        ASSERT_EQ(Step(seen, "main"), "AddHeroArrow");
        // The drag to the hero, and the player quits at once.
        const auto& hand = Finger(seen, "main");
        ASSERT_FALSE(hand.is_null());
        game.Do("drag " + At(hand["from"]) + " " + At(hand["to"]) + " 0.3");
        EXPECT_EQ(game.End(), 0) << Log();
    }
    PlayerPrefs::UseFile(save);
    const std::string savedStep = PlayerPrefs::GetString("GuideInfo_GuideType_q508");
    const bool savedDone = PlayerPrefs::GetInt("GuideInfo_GuideType_" + savedStep + "_q508") == 1;
    EXPECT_EQ(PlayerPrefs::GetInt("HeroInfo_1_arrowAttackData"), 1);
    PlayerPrefs::Close();
    ASSERT_TRUE(savedStep == "AddHeroArrow" || savedStep == "ReplaceArrow") << savedStep;

    LiveGame game("--save " + save, errors);
    nlohmann::json seen = game.Do("wait 1.5");
    ASSERT_FALSE(seen.is_null()) << Log();
    // The run resumes past the arrowed hero, whether the quit came before or
    // after the step was marked done or moved on; nothing is asked twice.
    EXPECT_EQ(Step(seen, "main"), "ReplaceArrow") << "saved " << savedStep << (savedDone ? " done" : "");
    EXPECT_TRUE(Finger(seen, "main").is_null());
    EXPECT_EQ(seen["heroes"][0]["arrow"], 1);
    EXPECT_EQ(seen["seats"][0], 0);
    EXPECT_EQ(game.End(), 0) << Log();
}
