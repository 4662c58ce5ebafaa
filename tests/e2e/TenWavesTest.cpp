// A whole stretch of the game played from a fresh save by a simple player who
// looks at the screen before every move: the game reads its script from a pipe
// (`--script -`) and stands still while the player reads a report and decides.
// The player (AutoPlayer, the balance simulator's too) makes arrows, merges
// equal ones, hands the best to the heroes, upgrades, closes the popups and,
// after a lost wave, takes the retry.
#include "game/ui/StagedAssets.h" // tests/game/ui

#include "engine/storage/PlayerPrefs.h"
#include "game/sim/AutoPlayer.h"
#include "support/LiveGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
bool Shows(const nlohmann::json& report, const char* window) {
    return AutoPlayer::Shows(report, window);
}
} // namespace

TEST(TenWavesTest, AFreshSavePlaysThroughTenWaves) {
    TempDir dir("bulwark-ten");
    const std::string save = dir / "save.db", errors = dir / "stderr.txt";
    auto log = [&] {
        std::ifstream in(errors);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };

    nlohmann::json seen, first;
    AutoPlayer player;
    int moves = 0;
    {
        LiveGame game("--save " + save, errors);
        seen = first = game.Do("wait 1.5");
        ASSERT_FALSE(seen.is_null()) << log();
        // Ten waves take a few minutes of play; the player stops after half an
        // hour, or when the eleventh wave is on the screen.
        while (seen["hud"]["wave"] != "WAVE 11" && seen["gameTime"] < 1800.0) {
            std::string move = player.NextMove(seen);
            seen = game.Do(move);
            ASSERT_FALSE(seen.is_null()) << "the game stopped after: " << move << "\n" << log();
            ++moves;
        }
        EXPECT_EQ(game.End(), 0) << log();
    }
    SCOPED_TRACE(seen.dump());

    // What the player sees: the battle screen, the wave's number on it and
    // every hero that was unlocked carrying an arrow.
    EXPECT_EQ(first["hud"]["wave"], "WAVE 1");
    EXPECT_GE(seen["wave"].get<int>(), 11)
        << "after " << moves << " moves and " << player.defeats() << " defeats";
    EXPECT_EQ(seen["hud"]["wave"], "WAVE " + std::to_string(seen["wave"].get<int>()));
    EXPECT_TRUE(Shows(seen, "UIPlay"));
    EXPECT_EQ(seen["gameState"], "Battle");
    int unlocked = 0;
    for (const auto& hero : seen["heroes"])
        if (hero["unlock"]) {
            ++unlocked;
            EXPECT_GT(hero["arrow"], 0) << hero.dump();
        }
    EXPECT_GE(unlocked, 2) << "a new arrow level on the way unlocked a second hero";

    // What the save keeps: the wave reached, the upgrades bought and the board.
    PlayerPrefs::UseFile(save);
    EXPECT_EQ(PlayerPrefs::GetInt("WorldInfo_wave", 0), seen["wave"].get<int>());
    EXPECT_GT(PlayerPrefs::GetInt("HeroInfo_1_level", 1), 1) << "hero 1 was upgraded";
    EXPECT_GT(PlayerPrefs::GetInt("ClientInfo_generateArrowInfo", 1), 1) << "the arrows made were upgraded";
    EXPECT_EQ(PlayerPrefs::GetInt("HeroInfo_1_arrowAttackData", 0), seen["heroes"][0]["arrow"].get<int>());
    PlayerPrefs::Close();
}
