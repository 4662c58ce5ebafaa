// Random SIGKILLs while the game plays on one save: after each, the store
// must open as it is (nothing moved aside, nothing damaged) and hold every
// change older than the commit interval. In a headless run the interval is
// one second of the run's own time, which its reports carry.
//
// The player arms a hero once and then lets the game play; gold then only
// grows, so the first report showing more gold than the store holds marks the
// oldest change that was lost.
#include "game/ui/StagedAssets.h" // tests/game/ui

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kCommitInterval = 1.0;

// What the store holds, read the way another program would.
struct Stored {
    bool ok = false;
    std::string check;
    double gold = 0;
};

Stored ReadStore(const std::string& path) {
    Stored s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return s;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        s.check = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Player_Gold_World_0'", -1, &st, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        s.gold = std::strtod(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), nullptr);
    sqlite3_finalize(st);
    sqlite3_close(db);
    s.ok = s.check == "ok";
    return s;
}

struct Segment {
    std::string out;                  // everything the game printed
    std::vector<nlohmann::json> seen; // its reports, in order
    bool killed = false;
};

// Plays script on save until it ends or until killAfter of real time.
Segment Play(const std::string& save, const std::string& script, std::optional<double> killAfter) {
    int out[2];
    Segment seg;
    if (pipe(out) != 0) return seg;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]), close(out[1]);
        execl(BULWARK_APP_PATH, BULWARK_APP_PATH, "--headless", "--assets", StagedAssets::Root().c_str(), "--dt",
              "0.016666666666666666", "--save", save.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    const auto start = std::chrono::steady_clock::now();
    char buf[1 << 16];
    for (;;) {
        int wait = -1;
        if (killAfter) {
            const double left =
                *killAfter - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (left <= 0) {
                kill(pid, SIGKILL);
                seg.killed = true;
                killAfter.reset();
                continue;
            }
            wait = static_cast<int>(left * 1000) + 1;
        }
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, wait) == 0) continue;
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        seg.out.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream lines(seg.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j["gold"].is_number()) seg.seen.push_back(j);
        }
    return seg;
}

class KillTest : public ::testing::TestWithParam<int> {
protected:
    TempDir temp{"bulwark-kill"};
    const std::string save = temp / "save.db";
    std::string Script(const std::string& name, const std::string& text) {
        const std::string path = temp / name;
        std::ofstream(path) << text;
        return path;
    }
};

TEST_P(KillTest, EveryKillLeavesAStoreThatOpensAndLosesAtMostTheCommitInterval) {
    const int kills = std::getenv("BULWARK_KILLS") ? std::atoi(std::getenv("BULWARK_KILLS")) : 25;
    // The opening: arrows made, two merged, the hero armed.
    const Segment opening = Play(save,
                                 Script("opening.txt", "wait 1.5\nclick btn_Create\nwait 0.5\nclick btnOK\nwait 0.5\n"
                                                       "click btn_Create\nwait 0.3\nclick btn_Create\nwait 0.3\n"
                                                       "drag-node hecheng/1 hecheng/2 0.3\nwait 0.5\nclick btnOK\n"
                                                       "wait 0.5\ndrag-node hecheng/2 HeroContent/0 0.3\nwait 0.5\n"
                                                       "click-if btnOK\nreport\n"),
                                 std::nullopt);
    ASSERT_FALSE(opening.seen.empty()) << opening.out;
    ASSERT_GT(opening.seen.back()["heroes"][0]["arrow"].get<int>(), 0) << opening.out;

    // Then the game plays on its own, reporting every tenth of a second and
    // taking the restart after a lost wave.
    std::string idle;
    for (int i = 0; i < 20000; ++i)
        idle += "click-if ok\nreport\nwait 0.1\n";
    const std::string script = Script("idle.txt", idle);

    std::mt19937 random(static_cast<unsigned>(GetParam()));
    std::uniform_real_distribution<double> when(0.2, 1.6);
    double worst = 0;
    int lostSomething = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        const Segment seg = Play(save, script, when(random));
        ASSERT_TRUE(seg.killed);
        EXPECT_EQ(seg.out.find("could not be read"), std::string::npos) << seg.out;
        EXPECT_EQ(seg.out.find("does not belong"), std::string::npos) << seg.out;
        const Stored stored = ReadStore(save);
        ASSERT_TRUE(stored.ok) << stored.check;
        if (seg.seen.empty()) continue; // killed before the battle began
        const double last = seg.seen.back()["gameTime"];
        for (const auto& seen : seg.seen) {
            const double gold = seen["gold"];
            if (gold > stored.gold * (1 + 1e-12) + 1e-9) {
                const double lost = last - seen["gameTime"].get<double>();
                worst = std::max(worst, lost);
                ++lostSomething;
                EXPECT_LE(lost, kCommitInterval + 2 * kDt)
                    << "gold " << gold << " was shown at " << seen["gameTime"] << " s, the store holds "
                    << stored.gold << ", the game was killed after " << last << " s";
                break;
            }
        }
    }
    for (const auto& entry : fs::directory_iterator(temp.path()))
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
    std::cout << "kills " << kills << ", with changes lost " << lostSomething << ", most lost " << worst
              << " s of play\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, KillTest, ::testing::Values(1, 2));

} // namespace
