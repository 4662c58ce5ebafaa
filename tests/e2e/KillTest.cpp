// Random SIGKILLs while the game plays on one save: after each, the store
// must open as it is (nothing moved aside, nothing damaged) and hold every
// change older than the commit interval. In a headless run the interval is
// one second of the run's own time, which its reports carry; in a window it
// is one second of real time, measured by when its reports arrive.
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
    std::vector<double> arrived;      // when each report arrived, in seconds of real time from the start
    bool killed = false;
};

// Plays script on save (headless), or the game in a window reporting every
// tenth of a second when script is empty, until it ends or until killAfter
// of real time.
Segment Play(const std::string& save, const std::string& script, std::optional<double> killAfter) {
    int out[2];
    Segment seg;
    if (pipe(out) != 0) return seg;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]), close(out[1]);
        if (script.empty())
            execl(BULWARK_APP_PATH, BULWARK_APP_PATH, "--assets", StagedAssets::Root().c_str(), "--save", save.c_str(),
                  "--report-every", "0.1", static_cast<char*>(nullptr));
        else
            execl(BULWARK_APP_PATH, BULWARK_APP_PATH, "--headless", "--assets", StagedAssets::Root().c_str(),
                  "--dt", "0.016666666666666666", "--save", save.c_str(), "--script", script.c_str(),
                  static_cast<char*>(nullptr));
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
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] == '\n') seg.arrived.push_back(now);
        seg.out.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Keep the arrival of the report lines only (a line cut by the kill has none).
    std::vector<double> lineArrived = std::move(seg.arrived);
    seg.arrived.clear();
    std::istringstream lines(seg.out);
    size_t index = 0;
    for (std::string line; std::getline(lines, line); ++index)
        if (!line.empty() && line.front() == '{' && index < lineArrived.size()) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j["gold"].is_number()) {
                seg.seen.push_back(j);
                seg.arrived.push_back(lineArrived[index]);
            }
        }
    return seg;
}

class KillTest : public ::testing::TestWithParam<int> {
public:
    TempDir temp{"bulwark-kill"};
    const std::string save = temp / "save.db";
    std::string Script(const std::string& name, const std::string& text) {
        const std::string path = temp / name;
        std::ofstream(path) << text;
        return path;
    }
    using ::testing::Test::HasFatalFailure;
};

// The opening: arrows made, two merged, the hero armed; from then on the
// game earns gold by itself.
void Open(KillTest& test, const std::string& save) {
    const Segment opening = Play(save,
                                 test.Script("opening.txt", "wait 1.5\nclick btn_Create\nwait 0.5\nclick btnOK\n"
                                                            "wait 0.5\nclick btn_Create\nwait 0.3\nclick btn_Create\n"
                                                            "wait 0.3\ndrag-node hecheng/1 hecheng/2 0.3\nwait 0.5\n"
                                                            "click btnOK\nwait 0.5\n"
                                                            "drag-node hecheng/2 HeroContent/0 0.3\nwait 0.5\n"
                                                            "click-if btnOK\nreport\n"),
                                 std::nullopt);
    ASSERT_FALSE(opening.seen.empty()) << opening.out;
    ASSERT_GT(opening.seen.back()["heroes"][0]["arrow"].get<int>(), 0) << opening.out;
}

// After a kill: the store opens as it is, and the oldest change it lacks
// is at most `allowed` older than the last report (0 when nothing was lost).
double Lost(const Segment& seg, const Stored& stored, const std::vector<double>& times, double allowed) {
    if (seg.seen.empty()) return 0; // killed before the battle began
    const double last = times.back();
    for (size_t i = 0; i < seg.seen.size(); ++i) {
        const double gold = seg.seen[i]["gold"];
        if (gold > stored.gold * (1 + 1e-12) + 1e-9) {
            const double lost = last - times[i];
            EXPECT_LE(lost, allowed) << "gold " << gold << " was shown at " << times[i] << " s, the store holds "
                                     << stored.gold << ", the game was killed after " << last << " s";
            return lost;
        }
    }
    return 0;
}

void ExpectNothingAside(const TempDir& temp) {
    for (const auto& entry : fs::directory_iterator(temp.path()))
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
}

TEST_P(KillTest, EveryKillLeavesAStoreThatOpensAndLosesAtMostTheCommitInterval) {
    const int kills = std::getenv("BULWARK_KILLS") ? std::atoi(std::getenv("BULWARK_KILLS")) : 25;
    Open(*this, save);
    if (HasFatalFailure()) return;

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
        std::vector<double> times;
        for (const auto& seen : seg.seen)
            times.push_back(seen["gameTime"].get<double>());
        const double lost = Lost(seg, stored, times, kCommitInterval + 2 * kDt);
        worst = std::max(worst, lost);
        lostSomething += lost > 0;
    }
    ExpectNothingAside(temp);
    std::cout << "kills " << kills << ", with changes lost " << lostSomething << ", most lost " << worst
              << " s of play\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, KillTest, ::testing::Values(1, 2));

// The same in a window, where the game runs on the real clock: killed 4.5 to
// 9 s after it starts (the first kills of monsters come some 4 s in, on a
// software renderer), reporting every tenth of a second; a lost change may be
// as old as the interval plus the longest frame seen (the gap between two
// reports).
class WindowKillTest : public KillTest {};

TEST_P(WindowKillTest, EveryKillInAWindowLosesAtMostTheCommitIntervalOfRealTime) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    const int kills = std::getenv("BULWARK_WINDOW_KILLS") ? std::atoi(std::getenv("BULWARK_WINDOW_KILLS")) : 8;
    Open(*this, save);
    if (HasFatalFailure()) return;
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    std::uniform_real_distribution<double> when(4.5, 9.0);
    double worst = 0;
    int lostSomething = 0, played = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        const Segment seg = Play(save, "", when(random));
        ASSERT_TRUE(seg.killed) << seg.out;
        EXPECT_EQ(seg.out.find("could not be read"), std::string::npos) << seg.out;
        EXPECT_EQ(seg.out.find("does not belong"), std::string::npos) << seg.out;
        const Stored stored = ReadStore(save);
        ASSERT_TRUE(stored.ok) << stored.check;
        double longestFrame = 0.1;
        for (size_t i = 1; i < seg.arrived.size(); ++i)
            longestFrame = std::max(longestFrame, seg.arrived[i] - seg.arrived[i - 1]);
        const double lost = Lost(seg, stored, seg.arrived, kCommitInterval + longestFrame);
        worst = std::max(worst, lost);
        lostSomething += lost > 0;
        played += !seg.seen.empty();
    }
#if !defined(__SANITIZE_ADDRESS__) // a sanitized window may take longer than that to reach the battle
    EXPECT_GT(played, kills / 2) << "most runs reached the battle before the kill";
#endif
    ExpectNothingAside(temp);
    std::cout << "window kills " << kills << ", in battle " << played << ", with changes lost " << lostSomething
              << ", most lost " << worst << " s of real time\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WindowKillTest, ::testing::Values(1));

} // namespace
