// A whole stretch of the game played from a fresh save by a simple player who
// looks at the screen before every move: the game reads its script from a pipe
// (`--script -`) and stands still while the player reads a report and decides.
// The player (AutoPlayer, the balance simulator's too) makes arrows, merges
// equal ones, hands the best to the heroes, upgrades, closes the popups and,
// after a lost wave, takes the retry.
#include "game/ui/StagedAssets.h" // tests/game/ui

#include "engine/storage/PlayerPrefs.h"
#include "game/sim/AutoPlayer.h"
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
// The game as a child process fed line by line.
class LiveGame {
public:
    LiveGame(const std::string& args, const std::string& errorFile) {
        // A game that has stopped makes writes fail rather than end the test process.
        std::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            if (FILE* err = std::fopen(errorFile.c_str(), "w")) dup2(fileno(err), STDERR_FILENO);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            std::string cmd = std::string(BULWARK_APP_PATH) + " --headless --assets " + StagedAssets::Root() +
                              " " + args + " --script -";
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = fdopen(in[1], "w");
        fromGame_ = fdopen(out[0], "r");
    }
    ~LiveGame() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            End();
        }
    }
    bool Running() const { return pid_ > 0 && toGame_ && fromGame_ && !ended_; }

    // Sends script lines and then "report"; the report line, or null when the
    // game has stopped (a script error, a crash).
    nlohmann::json Do(const std::string& lines) {
        if (!Running()) return nullptr;
        if (std::fputs((lines + "\nreport\n").c_str(), toGame_) < 0 || std::fflush(toGame_) != 0) return nullptr;
        char buf[1 << 16];
        while (std::fgets(buf, sizeof buf, fromGame_)) {
            if (buf[0] != '{') continue;
            auto j = nlohmann::json::parse(buf, nullptr, false);
            if (!j.is_discarded()) return j;
        }
        return nullptr;
    }
    // Ends the script; the game saves and exits. Its exit code.
    int End() {
        if (toGame_) std::fclose(toGame_), toGame_ = nullptr;
        if (fromGame_) std::fclose(fromGame_), fromGame_ = nullptr;
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
    bool ended_ = false;
};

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
