// The lucky spin and the store played by script, headless: what the report
// says the player sees and holds after each spin or purchase.
#include "engine/storage/PlayerPrefs.h"
#include "support/PlayedGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {
// Each test first writes its starting save with SeedSave, then PlayScript runs the game on that
// same file and returns its reports in script order. The members depend on their order: temp makes
// the directory that dir and save are built from.
class RewardsScriptTest : public ::testing::Test {
protected:
    TempDir temp{"bulwark-rewards"};
    const std::string dir = temp.path();
    std::string save = dir + "/save.db";

    // A save whose best arrow is level 5 (the store and the spin are open)
    // with `diamonds` diamonds.
    void SeedSave(int diamonds) {
        PlayerPrefs::UseFile(save);
        PlayerPrefs::SetInt("LimitComplex_PosInfo_0_posItemLevel", 5);
        PlayerPrefs::SetInt("Player_Diamond_World_0", diamonds);
        PlayerPrefs::SetString("GuideInfo_GuideType_spinGuide", "End"); // the free first spin is behind
        // Closed here so that the seeded values are in the file before the game opens it.
        PlayerPrefs::Close();
    }
    Played PlayScript(const std::string& text) {
        std::string path = dir + "/run.txt";
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before Play starts.
        std::ofstream(path) << text;
        return Play("--save " + save + " --script " + path);
    }
};
} // namespace

TEST_F(RewardsScriptTest, TenAdvertSpinsADayThenTheButtonIsSpentUntilTheNextDay) {
    SeedSave(0);
    std::string text = "wait 1.5\nclick btnSpin\nwait 0.5\nreport\n";
    // Report 0 is the opened window, so spin i lands in report i. The spent click is report 11 and
    // the next day report 12, 13 in all.
    for (int i = 0; i < 10; ++i)
        text += "click btnHire\nwait 3.2\nreport\n";
    text += "click btnHire\nwait 3.2\nreport\n"       // spent: nothing turns, nothing is paid
            "click btnClose\nwait 0.5\nclock 86400\n" // a day later
            "click btnSpin\nwait 0.5\nreport\n";
    Played r = PlayScript(text);
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.reports.size(), 13u) << r.out;
    EXPECT_TRUE(Shows(r.reports[0], "UISpin"));
    EXPECT_EQ(r.reports[0]["spinsLeft"], 10);
    for (int i = 1; i <= 10; ++i) {
        const auto& before = r.reports[i - 1];
        const auto& after = r.reports[i];
        EXPECT_EQ(after["spinsLeft"], 10 - i) << i;
        // Either currency counts, because the run fixes no seed and the prize may differ.
        const bool paid = after["gold"].get<double>() > before["gold"].get<double>() ||
                          after["diamonds"].get<int>() > before["diamonds"].get<int>();
        EXPECT_TRUE(paid) << "spin " << i << " paid gold or diamonds";
        // A sound missing from a report counts as 0. The counts add up over the session, so each
        // spin is judged by its difference from the report before.
        const auto sounds = [](const nlohmann::json& report, const char* name) {
            return report["sounds"].value(name, 0);
        };
        EXPECT_GT(sounds(after, "SpinTick"), sounds(before, "SpinTick") + 8) << "the wheel ticks past its sectors";
        EXPECT_EQ(sounds(after, "Prize"), sounds(before, "Prize") + 1) << "and rings once when it stops";
    }
    const auto& spent = r.reports[11];
    EXPECT_EQ(spent["spinsLeft"], 0);
    // Compared exactly with the report after the tenth spin, so gold from any other source during
    // the wait would fail this too.
    EXPECT_EQ(spent["gold"], r.reports[10]["gold"]);
    EXPECT_EQ(spent["diamonds"], r.reports[10]["diamonds"]);
    EXPECT_EQ(r.reports[12]["spinsLeft"], 10) << "the next day gives the ten spins back";
    EXPECT_TRUE(Shows(r.reports[12], "UISpin"));
}

TEST_F(RewardsScriptTest, AStorePurchasePaysWithEnoughDiamondsAndWithTooFewSaysSo) {
    SeedSave(10);
    // Both purchases share one session: the first takes the 10 diamonds to 0, so the second is
    // tried with none.
    Played r = PlayScript("wait 1.5\nclick btn_add\nwait 0.5\nreport\n"
                          "click store1/btn_buy\nwait 0.3\nreport\n" // 10 diamonds: exactly the price
                          "click store2/btn_buy\nwait 0.3\nreport\n"); // 45: too few
    ASSERT_EQ(r.code, 0) << r.out;
    // Stops here on a wrong count, since the indexes below would run past the end.
    ASSERT_EQ(r.reports.size(), 3u) << r.out;
    EXPECT_TRUE(Shows(r.reports[0], "UIStore"));
    EXPECT_EQ(r.reports[0]["diamonds"], 10);
    EXPECT_EQ(r.reports[1]["diamonds"], 0) << "the exact price leaves nothing";
    EXPECT_GT(r.reports[1]["gold"].get<double>(), r.reports[0]["gold"].get<double>());
    EXPECT_EQ(r.reports[2]["diamonds"], 0);
    EXPECT_EQ(r.reports[2]["gold"], r.reports[1]["gold"]) << "nothing given";
    EXPECT_EQ(r.reports[2]["message"], "Not much diamonds");
}
