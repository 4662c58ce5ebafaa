// A whole stretch of the game played from a fresh save by a simple player who
// looks at the screen before every move: the game reads its script from a pipe
// (`--script -`) and stands still while the player reads a report and decides.
// The player makes arrows, merges equal ones, hands the best to the heroes,
// upgrades, closes the popups and, after a lost wave, takes the retry.
#include "game/ui/StagedAssets.h" // tests/game/ui

#include "engine/storage/PlayerPrefs.h"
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
    const auto& shown = report["shownWindows"];
    return std::find(shown.begin(), shown.end(), window) != shown.end();
}

std::string Drag(const std::string& from, const std::string& to) {
    return "drag-node " + from + " " + to + " 0.3\nwait 0.3";
}
std::string Seat(size_t i) {
    return "hecheng/" + std::to_string(i);
}

// One move of the player, from what the report shows; always lets time pass.
struct Player {
    double nextUpgradeAt = 0;
    bool boughtArrowLevel = false;
    int defeats = 0;
};

std::string NextMove(const nlohmann::json& seen, Player& player) {
    double& nextUpgradeAt = player.nextUpgradeAt;
    bool& boughtArrowLevel = player.boughtArrowLevel;
    int& defeats = player.defeats;
    if (Shows(seen, "UIFail")) {
        ++defeats;
        return "click shipin\nwait 0.5";
    }
    if (Shows(seen, "UILock")) return "click btnOK\nwait 0.5";
    if (Shows(seen, "UIVictory")) return "click btn_next\nwait 0.5";

    const auto& seats = seen["seats"];
    // Two equal arrows merge.
    for (size_t i = 0; i < seats.size(); ++i)
        for (size_t j = i + 1; j < seats.size(); ++j)
            if (seats[i] > 0 && seats[i] == seats[j] && seats[i] < 20) return Drag(Seat(j), Seat(i));
    // The best arrow goes to a hero that carries a lower one (or merges into an equal one).
    size_t best = 0;
    for (size_t i = 1; i < seats.size(); ++i)
        if (seats[i] > seats[best]) best = i;
    for (const auto& hero : seen["heroes"]) {
        if (!hero["unlock"] || seats[best] == 0) continue;
        const int slot = hero["id"].get<int>() - 1;
        if (seats[best] >= hero["arrow"]) return Drag(Seat(best), "HeroContent/" + std::to_string(slot));
    }
    // Upgrades every half minute: the level of the arrows made when there is
    // gold for it, else the weakest hero and the rampart.
    const double now = seen["gameTime"], gold = seen["gold"];
    if (now >= nextUpgradeAt && gold >= 60.0) {
        nextUpgradeAt = now + 30.0;
        if (!boughtArrowLevel && gold >= 200.0) {
            boughtArrowLevel = true;
            return "click btn_Arrow\nwait 0.5\nclick generateArrowInfo/btn_upgrade\nwait 0.3\nclick "
                   "btn_close\nwait 0.5";
        }
        int weakest = 1, weakestLevel = 1 << 30;
        for (const auto& hero : seen["heroes"])
            if (hero["unlock"] && hero["level"] < weakestLevel)
                weakest = hero["id"], weakestLevel = hero["level"];
        std::ostringstream up;
        up << "click btn_Hero\nwait 0.5\nclick hero" << weakest - 1 << "\nwait 0.5\n";
        for (int i = 0; i < 3; ++i)
            up << "click LevelWithCostComponent/btn_upgrade\nwait 0.2\n";
        up << "click btn_close\nwait 0.5\nclick btn_close\nwait 0.5\n";
        up << "click btn_Rampart\nwait 0.5\nclick bloodLevelInfo/btn_upgrade\nwait 0.3\nclick "
              "btn_close\nwait 0.5";
        return up.str();
    }
    // Otherwise make an arrow when a seat is free, and watch. From wave 5 on
    // the player saves gold for the level of the arrows made, taking only the
    // free ones until it is bought.
    const bool seatFree = std::find(seats.begin(), seats.end(), 0) != seats.end();
    const bool spendGold = boughtArrowLevel || seen["wave"] < 5;
    return seatFree && (seen["freeStock"] > 0 || spendGold) ? "click btn_Create\nwait 1" : "wait 1";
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
    Player player;
    int moves = 0;
    {
        LiveGame game("--save " + save, errors);
        seen = first = game.Do("wait 1.5");
        ASSERT_FALSE(seen.is_null()) << log();
        // Ten waves take a few minutes of play; the player stops after half an
        // hour, or when the eleventh wave is on the screen.
        while (seen["hud"]["wave"] != "WAVE 11" && seen["gameTime"] < 1800.0) {
            std::string move = NextMove(seen, player);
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
        << "after " << moves << " moves and " << player.defeats << " defeats";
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
