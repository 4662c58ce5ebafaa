// The game played by script, headless, the way a player would: what the
// report says a player sees (windows, wave, board, heroes, gold) after each step.
#include "engine/storage/PlayerPrefs.h"
#include "game/core/BigNumber.h"
#include "game/economy/OffLineManager.h"
#include "game/world/WorldManager.h"
#include "support/PlayedGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
class PlayScriptTest : public ::testing::Test {
protected:
    TempDir temp{"bulwark-play"};
    const std::string dir = temp.path();
    std::string Script(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    void PlayOneGift(int seed);
};

// The opening every script shares: the first arrow (and its popup), two more,
// a merge into level 2 (and its popup) and hero 1 armed with it; the last
// click-if finds no popup left and goes on.
const char* kOpening = R"(# the opening
wait 1.5
click btn_Create
wait 0.5
click btnOK
wait 0.5
click btn_Create
wait 0.3
click btn_Create
wait 0.3
drag-node hecheng/1 hecheng/2 0.3
wait 0.5
click btnOK
wait 0.5
drag-node hecheng/2 HeroContent/0 0.3
wait 0.5
click-if btnOK
report
)";
} // namespace

TEST_F(PlayScriptTest, ScriptErrorsNameTheLineAndStopWithTwo) {
    struct Case {
        const char* text;
        const char* says;
    };
    for (auto [text, says] :
         {Case{"wait 1\n\n# fine so far\nfly 3 4\n", ":4: unknown command \"fly\""},
          {"tap 10\n", ":1: expected \"tap X Y\""},
          {"click-if\n", ":1: expected \"click-if NAME\""},
          {"drag 0 0 100 100 1 grab\n", ":1: expected \"drag X1 Y1 X2 Y2 SECONDS [hold]\""},
          {"release now\n", ":1: expected \"release\""},
          {"clipboard\n", ":1: expected \"clipboard TEXT\""},
          {"wait soon\n", ":1: \"soon\" is not a number"},
          // Times are bounded: nothing queues a trillion moves, runs for hours or overflows.
          {"drag 0 0 100 100 1e12\n", ":1: \"1e12\" is beyond the limit of 86400"},
          {"wait 1e15\n", ":1: \"1e15\" is beyond the limit"},
          {"wait 1e308\n", ":1: \"1e308\" is beyond the limit"},
          {"wait inf\n", ":1: \"inf\" is not a number"},
          {"clock -1e300\n", ":1: \"-1e300\" is beyond the limit"},
          {"wait 2\nclick no_such_button\nreport\n", ":2: no active UI node whose path ends with"}}) {
        Played r = Play("--memory-save --script " + Script("bad.txt", text));
        EXPECT_EQ(r.code, 2) << text << r.out;
        EXPECT_NE(r.out.find(says), std::string::npos) << text << r.out;
        EXPECT_TRUE(r.reports.empty()) << "a failed line stops the script before its later lines";
    }
    // Read from stdin, the lines run as they come, up to the bad one.
    Played r = Play("--memory-save --script - < " + Script("piped.txt", "wait 1\nreport\nfly 3 4\nreport\n"));
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("stdin:3: unknown command \"fly\""), std::string::npos) << r.out;
    EXPECT_EQ(r.reports.size(), 1u) << r.out;
}

TEST_F(PlayScriptTest, ANewPlayerCreatesMergesAndArmsTheFirstHero) {
    Played r = Play("--memory-save --script " + Script("open.txt", kOpening));
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.reports.size(), 1u) << r.out;
    const auto& seen = r.reports[0];
    EXPECT_EQ(seen["gameState"], "Battle");
    EXPECT_EQ(seen["seats"][0], 1);
    EXPECT_EQ(seen["seats"][1], 0);
    EXPECT_EQ(seen["seats"][2], 0);
    EXPECT_EQ(seen["heroes"][0]["unlock"], true);
    EXPECT_EQ(seen["heroes"][0]["arrow"], 2);
    EXPECT_EQ(seen["freeStock"], 0);
    EXPECT_TRUE(Shows(seen, "UIPlay"));
    EXPECT_FALSE(Shows(seen, "UILock")) << "both popups were closed";
    EXPECT_NE(seen["battleState"], "Init") << "an armed hero 1 starts the waves";
    // Each step was heard.
    for (const char* sound : {"Click", "Create", "Merge", "Equip"})
        EXPECT_GE(seen["sounds"].value(sound, 0), 1) << sound;
}

// A held drag stops with the finger down (for a picture of a drag), and
// only the release drops the arrow.
TEST_F(PlayScriptTest, AHeldDragDropsOnlyAtTheRelease) {
    const char* text = R"(wait 1.5
click btn_Create
wait 0.5
click btnOK
wait 0.5
click btn_Create
wait 0.3
click btn_Create
wait 0.3
drag-node hecheng/1 hecheng/2 0.3 hold
wait 1
report
release
wait 0.5
report
)";
    Played r = Play("--memory-save --script " + Script("hold.txt", text));
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.reports.size(), 2u) << r.out;
    EXPECT_EQ(r.reports[0]["seats"][1], 1) << "held: nothing dropped yet";
    EXPECT_EQ(r.reports[0]["seats"][2], 1);
    EXPECT_EQ(r.reports[1]["seats"][1], 0) << "released: the two merged";
    EXPECT_EQ(r.reports[1]["seats"][2], 2);
}

TEST_F(PlayScriptTest, ALostWaveComesBackWithTheRetryAndNotWithRestart) {
    // A save at wave 37 whose first hero carries the first arrow: the battle
    // starts at once and the rampart falls.
    std::string save = dir + "/save.db";
    PlayerPrefs::UseFile(save);
    PlayerPrefs::SetInt("WorldInfo_wave", 37);
    PlayerPrefs::SetInt("HeroInfo_1_unlock", 1);
    PlayerPrefs::SetInt("HeroInfo_1_arrowAttackData", 1);
    PlayerPrefs::Close();
    const char* text = R"(wait 90
report
click shipin
wait 0.5
report
wait 90
report
click ok
wait 0.5
report
)";
    Played r = Play("--save " + save + " --script " + Script("lose.txt", text));
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.reports.size(), 4u) << r.out;
    EXPECT_EQ(r.reports[0]["battleState"], "End");
    EXPECT_TRUE(Shows(r.reports[0], "UIFail"));
    EXPECT_EQ(r.reports[0]["wave"], 1) << "the fall sends the wave to the world's first";
    EXPECT_EQ(r.reports[1]["wave"], 37) << "the retry replays the lost wave";
    EXPECT_FALSE(Shows(r.reports[1], "UIFail"));
    EXPECT_EQ(r.reports[1]["health"], r.reports[1]["maxHealth"]) << "with a full rampart";
    EXPECT_EQ(r.reports[2]["battleState"], "End");
    EXPECT_EQ(r.reports[3]["wave"], 1) << "a restart does not bring the wave back";
    EXPECT_EQ(r.reports[3]["health"], r.reports[3]["maxHealth"]) << "but it refills the rampart";
    EXPECT_FALSE(Shows(r.reports[3], "UIFail"));
}

TEST_F(PlayScriptTest, AWindowOverTheFieldHoldsTheBattle) {
    // A save at wave 37 with one weak hero: the monsters reach the wall within
    // a few seconds. While a window over the field is open (an upgrade panel,
    // the hero window, the new arrow level's popup) nothing strikes the wall
    // and no monster moves on; once it is closed the battle goes on.
    struct Case {
        const char* what;
        const char* open;
        const char* window;
        const char* close;
    };
    const Case cases[] = {
        {"the upgrade panel", "click btn_Rampart", "UIClientInfo", "click btn_close"},
        {"the hero window", "click btn_Hero\nwait 0.5\nclick hero0", "UIHeroInfo",
         "click btn_close\nwait 0.5\nclick-if btn_close"},
        {"the new arrow level's popup", "drag-node hecheng/1 hecheng/0 0.3", "UILock", "click btnOK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string save = dir + "/held.db";
        std::filesystem::remove(save);
        PlayerPrefs::UseFile(save);
        PlayerPrefs::SetInt("WorldInfo_wave", 37);
        PlayerPrefs::SetInt("HeroInfo_1_unlock", 1);
        PlayerPrefs::SetInt("HeroInfo_1_arrowAttackData", 1);
        // Two equal arrows on the board: merged, they make a new best level.
        PlayerPrefs::SetInt("LimitComplex_PosInfo_0_posItemLevel", 2);
        PlayerPrefs::SetInt("LimitComplex_PosInfo_1_posItemLevel", 2);
        PlayerPrefs::Close();
        const std::string text = std::string("wait 12\nreport\n") + c.open +
                                 "\nwait 0.5\nreport\nwait 30\nreport\n" + c.close + "\nwait 30\nreport\n";
        Played r = Play("--save " + save + " --script " + Script("held.txt", text));
        ASSERT_EQ(r.code, 0) << r.out;
        ASSERT_EQ(r.reports.size(), 4u) << r.out;
        EXPECT_LT(r.reports[0]["health"], r.reports[0]["maxHealth"]) << "the monsters were at the wall";
        EXPECT_EQ(r.reports[0]["battleState"], "PlayWave");
        EXPECT_TRUE(Shows(r.reports[1], c.window));
        EXPECT_TRUE(Shows(r.reports[2], c.window));
        EXPECT_EQ(r.reports[2]["health"], r.reports[1]["health"]) << "the open window held the battle";
        EXPECT_EQ(r.reports[2]["battleState"], "PlayWave");
        EXPECT_FALSE(Shows(r.reports[3], c.window));
        EXPECT_LT(r.reports[3]["health"], r.reports[2]["health"]) << "closed, the battle goes on";
    }
}

TEST_F(PlayScriptTest, TheAdvertSettingIsAnOptionKeptInTheSave) {
    // Once the free stock is used up, the board's advert button gives ten
    // free creations while an advert counts as available and is hidden while
    // it does not; the setting stays in the save for the next run.
    const std::string save = dir + "/save.db";
    const std::string tap = Script("tap.txt", R"(wait 1.5
click btn_Create
wait 0.5
click-if btnOK
wait 0.5
click btn_Create
wait 0.3
click btn_Create
wait 0.3
click btn_ad
wait 0.2
report
)");
    Played off = Play("--save " + save + " --adverts no --script " + tap);
    EXPECT_EQ(off.code, 2) << off.out;
    EXPECT_NE(off.out.find("btn_ad"), std::string::npos) << off.out;
    Played still = Play("--save " + save + " --script " + tap);
    EXPECT_EQ(still.code, 2) << "the save keeps the setting\n" << still.out;
    EXPECT_NE(still.out.find("\"btn_ad\""), std::string::npos) << still.out;
    // The stock is still used up from the runs before.
    Played on = Play("--save " + save + " --adverts yes --script " +
                     Script("again.txt", "wait 1.5\nclick btn_ad\nwait 0.2\nreport\n"));
    ASSERT_EQ(on.code, 0) << on.out;
    ASSERT_EQ(on.reports.size(), 1u) << on.out;
    EXPECT_EQ(on.reports[0]["freeStock"], 10);

    Played bad = Play("--memory-save --adverts maybe");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("--adverts"), std::string::npos) << bad.out;
}

TEST_F(PlayScriptTest, AFreeRewardIsRefusedUntilItsPlacementIsBack) {
    // The board's free button with the stock used up: the first tap gives ten
    // creations, a second one before the cooldown is over gives nothing, and
    // once the wall clock has moved past it the button pays again. The moment
    // it is back is kept in the save, and one read from it is never trusted
    // further than one cooldown ahead.
    const std::string save = dir + "/save.db";
    auto emptyStock = [&](const char* cooldownEnd) {
        PlayerPrefs::UseFile(save);
        PlayerPrefs::SetInt("CreateArrowCount", 0);
        if (cooldownEnd) PlayerPrefs::SetString("adCooldownEnd_AddItem", cooldownEnd);
        PlayerPrefs::Close();
    };
    const std::string tap = Script("tap.txt", "wait 1.5\nclick btn_ad\nwait 0.2\nreport\n");
    const std::string later = Script("later.txt", R"(wait 1.5
click btn_ad
wait 0.2
report
clock 60
wait 0.2
click btn_ad
wait 0.2
report
clock 130
wait 0.2
click btn_ad
wait 0.2
report
)");
    emptyStock(nullptr);
    Played first = Play("--save " + save + " --script " + tap);
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_EQ(first.reports.size(), 1u) << first.out;
    EXPECT_EQ(first.reports[0]["freeStock"], 10);

    struct Case {
        const char* what;
        const char* savedEnd; // nullptr: what the first run saved
        const std::string& script;
        std::vector<int> stock; // after each tap
    };
    const Case cases[] = {
        {"after a restart the cooldown still runs", nullptr, later, {0, 0, 10}},
        {"an end far in the future is one cooldown from now", "3155378975999999999", later, {0, 0, 10}},
        {"an end that is not a number reads as none", "soon", tap, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyStock(c.savedEnd);
        Played r = Play("--save " + save + " --script " + c.script);
        ASSERT_EQ(r.code, 0) << r.out;
        ASSERT_EQ(r.reports.size(), c.stock.size()) << r.out;
        for (size_t i = 0; i < c.stock.size(); ++i)
            EXPECT_EQ(r.reports[i]["freeStock"], c.stock[i]) << "report " << i;
    }
}

TEST_F(PlayScriptTest, TheWallClockAndTheBackgroundMoveTime) {
    // Going to the background stands game time still; the wall clock moves on.
    const char* text = R"(wait 1.5
report
background 30
report
clock 60
wait 0.5
report
)";
    Played r = Play("--memory-save --script " + Script("clock.txt", text));
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.reports.size(), 3u) << r.out;
    const double t0 = r.reports[0]["gameTime"], t1 = r.reports[1]["gameTime"], t2 = r.reports[2]["gameTime"];
    EXPECT_LT(t1 - t0, 0.1) << "no game time passes in the background";
    EXPECT_NEAR(t2 - t1, 0.5, 0.05);
}

TEST_F(PlayScriptTest, AGiftFliesOnceAnArrowIsAboveLevelFiveAndPaysOrWaitsWhenDeclined) {
    // Seeds whose first gift is gold and buffs (the kind is drawn at random;
    // the checks below hold for any kind).
    for (int seed : {3, 1, 5}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PlayOneGift(seed);
    }
}

void PlayScriptTest::PlayOneGift(int seed) {
    // A save whose board holds a level-6 arrow: gifts have started.
    std::string save = dir + "/gift" + std::to_string(seed) + ".db";
    PlayerPrefs::UseFile(save);
    PlayerPrefs::SetInt("LimitComplex_PosInfo_0_posItemLevel", 6);
    PlayerPrefs::Close();
    const char* text = R"(wait 59
report
wait 2
report
click-if nd_Gold
click-if nd_Gift
wait 0.5
report
click btnClose
wait 1.5
report
click entry
wait 0.5
report
click btnAD
wait 1
report
)";
    Played r = Play("--seed " + std::to_string(seed) + " --save " + save + " --script " + Script("gift.txt", text));
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.reports.size(), 6u) << r.out;
    EXPECT_TRUE(r.reports[0]["gifts"]["flying"].is_null()) << "not before a minute";
    const nlohmann::json flying = r.reports[1]["gifts"]["flying"];
    ASSERT_TRUE(flying.is_string()) << r.reports[1].dump();
    const std::string kind = flying;

    // The tap opens the offer of the kind that flew.
    const nlohmann::json& offered = r.reports[2];
    EXPECT_TRUE(Shows(offered, "UIFlyReward"));
    EXPECT_TRUE(offered["gifts"]["flying"].is_null()) << "the gift went when tapped";
    ASSERT_EQ(offered["gifts"]["offer"]["kind"], kind);
    const std::string reward = offered["gifts"]["offer"]["reward"];
    const std::map<std::string, std::string> buffTexts = {{"Speed", "60s"}, {"Boost", "60s"}, {"AutoCollect", "300s"}};
    if (kind != "Coin") {
        EXPECT_EQ(reward, buffTexts.at(kind));
    }

    // Declined: on the waiting list, counting down.
    const nlohmann::json& declined = r.reports[3];
    EXPECT_FALSE(Shows(declined, "UIFlyReward"));
    ASSERT_EQ(declined["gifts"]["waiting"].size(), 1u) << declined.dump();
    EXPECT_EQ(declined["gifts"]["waiting"][0]["left"], "13s");

    // Reopened from the list and taken: paid, and the entry is gone.
    EXPECT_EQ(r.reports[4]["gifts"]["offer"]["kind"], kind);
    const nlohmann::json& taken = r.reports[5];
    EXPECT_FALSE(Shows(taken, "UIFlyReward"));
    EXPECT_TRUE(taken["gifts"]["waiting"].empty());
    PlayerPrefs::UseFile(save);
    if (kind == "Coin") {
        const double before = r.reports[4]["gold"], after = taken["gold"];
        EXPECT_GT(after, before);
        EXPECT_EQ(MathSelf::BigNumber(after - before).ToValue(false), reward);
        EXPECT_DOUBLE_EQ(std::stod(PlayerPrefs::GetString("Player_Gold_World_0", "0")), after) << "saved";
    } else {
        ASSERT_TRUE(taken["buffs"].contains(kind)) << taken.dump();
        const double expected = kind == "AutoCollect" ? 300 : 60;
        EXPECT_NEAR(taken["buffs"][kind].get<double>(), expected - 1, 0.2);
        EXPECT_NE(PlayerPrefs::GetString("buff_" + kind, "0"), "0") << "saved";
    }
    PlayerPrefs::Close();
}

TEST_F(PlayScriptTest, AnHourAwayOffersFiveMinutesOfProductionAndCollectingAddsIt) {
    std::string save = dir + "/save.db";
    const char* text = R"(wait 3
background 3600
wait 0.5
report
click btnAD
wait 1
report
background 30
wait 0.5
report
)";
    Played r = Play("--save " + save + " --script " + Script("away.txt", text));
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.reports.size(), 3u) << r.out;
    const nlohmann::json& back = r.reports[0];
    ASSERT_TRUE(Shows(back, "UIOffline2")) << back.dump();
    const double offer = Offline::OffLineManager::OfflineGold(WorldManager::ProduceSpeedSecOf(back["wave"]), 3600);
    ASSERT_GT(offer, 0);
    EXPECT_EQ(back["offline"]["offer"], MathSelf::BigNumber(offer).ToValue(false));
    EXPECT_EQ(back["offline"]["away"], "1h 00m");
    const nlohmann::json& collected = r.reports[1];
    EXPECT_FALSE(Shows(collected, "UIOffline2"));
    EXPECT_DOUBLE_EQ(collected["gold"].get<double>() - back["gold"].get<double>(), offer);
    EXPECT_FALSE(Shows(r.reports[2], "UIOffline2")) << "half a minute away offers nothing";
    PlayerPrefs::UseFile(save);
    EXPECT_DOUBLE_EQ(std::stod(PlayerPrefs::GetString("Player_Gold_World_0", "0")), collected["gold"].get<double>());
    EXPECT_NE(PlayerPrefs::GetString("SaveLastLoginTime", "0"), "0");
    PlayerPrefs::Close();
}
