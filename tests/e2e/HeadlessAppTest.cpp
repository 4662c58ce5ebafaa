// Runs the real bulwark executable the way a player's machine or a script would.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The code stays -1 when the shell could not be started or was ended by a signal, so it cannot be
// mistaken for an expected exit code.
struct Result {
    int code = -1;
    std::string out;
};

// Reads up to the end of the output before pclose, so a program that prints a lot is not left
// blocked on a full pipe while the test waits for it.
Result RunShell(const std::string& cmd) {
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

Result RunApp(const std::string& args) {
    // popen captures standard output only; the redirection adds the error messages, which several
    // tests search for.
    return RunShell(std::string(BULWARK_APP_PATH) + " " + args + " 2>&1");
}

class HeadlessAppTest : public ::testing::Test {
protected:
    TempDir temp{"bulwark-e2e"};
    // Initialised from temp, so it has to be declared after it. GoogleTest builds a new fixture
    // for each test, which gives each its own folder.
    const std::string dir = temp.path();
};
} // namespace

TEST_F(HeadlessAppTest, ReportsBattleAfterStartup) {
    Result r = RunApp("--headless --frames 120 --memory-save --report");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("\"gameState\":\"Battle\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"frames\":120"), std::string::npos) << r.out;
}

TEST_F(HeadlessAppTest, BadOptionsExitWithTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Only the first entry needs its type written out, since the list's element type is deduced
    // from it. The escaped quotes reach the shell as "", which passes an empty argument instead of
    // none.
    for (auto [args, says] : {Case{"--headless --frames -3", "--frames"}, {"--headless --dt zero", "--dt"},
                              {"--headless --bogus", "--bogus"},
                              {"--headless --memory-save --save x.db", "excludes"},
                              {"--headless --save \"\"", "--save: wants a value"},
                              {"--headless --memory-save --dt NaN", "--dt: wants a finite number"},
                              {"--headless --memory-save --frames 0x10", "--frames: wants a whole number"},
                              {"--headless --memory-save --size 750x1334junk", "--size wants WIDTHxHEIGHT"},
                              {"--headless --memory-save --assets \"\"", "--assets: wants a value"},
                              {"--headless --memory-save --scene \"\"", "--scene: wants a value"},
                              {"--headless --memory-save --screenshot \"\"", "--screenshot: wants a value"},
                              {"--headless --memory-save --screenshot /no/such/folder/a.png",
                               "--screenshot: the folder '/no/such/folder' does not exist"}}) {
        Result r = RunApp(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(says), std::string::npos) << args << "\n" << r.out;
    }
}

TEST_F(HeadlessAppTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // On Linux this device can be opened, but writes to it fail as if the disk were full.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // The folder /dev exists, so the option itself is accepted; the failure comes at the write and
    // gives code 1, not the 2 of a bad option.
    Result r = RunApp("--headless --frames 2 --memory-save --screenshot /dev/full");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("could not be written"), std::string::npos) << r.out;
}

TEST_F(HeadlessAppTest, AClosedStandardOutputDoesNotKillTheRunBeforeItSaves) {
    std::string save = dir + "/save.db";
    // The reader of the report is gone before the run ends: the run still
    // commits its save and exits by itself instead of dying of SIGPIPE.
    std::string cmd = std::string(BULWARK_APP_PATH) + " --headless --frames 120 --report --save " + save +
                      " 2>/dev/null | true; echo \"rc=${PIPESTATUS[0]}\"";
    // PIPESTATUS belongs to bash, while popen runs sh. The single quotes keep sh from expanding it
    // first.
    Result r = RunShell("bash -c '" + cmd + "'");
    EXPECT_NE(r.out.find("rc=0"), std::string::npos) << r.out;
    sqlite3* db = nullptr;
    // A read-only open does not create a missing file, so success shows that the run left a save
    // behind.
    ASSERT_EQ(sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(HeadlessAppTest, ADefeatWindowThatCannotBeMadeDoesNotStopTheGame) {
    // The game's assets without the defeat window's template.
    namespace fs = std::filesystem;
    const std::string assets = dir + "/assets";
    // A private copy, so that removing the template leaves the shared assets alone.
    fs::copy(BULWARK_TEST_ASSETS, assets, fs::copy_options::recursive);
    // remove returns false when there was nothing to delete, so a moved or renamed template stops
    // the test here.
    ASSERT_TRUE(fs::remove(assets + "/UI/UIFail.json"));
    // A save at wave 37 whose one hero cannot hold it: the rampart falls.
    const std::string save = dir + "/save.db";
    sqlite3* db = nullptr;
    // A short run first lets the game create its store, so the prefs table exists for the insert
    // below.
    ASSERT_EQ(RunApp("--headless --frames 2 --save " + save).code, 0);
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('WorldInfo_wave', 1, 37),"
                 " ('HeroInfo_1_unlock', 1, 1), ('HeroInfo_1_arrowAttackData', 1, 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // 6000 frames of 0.02 s make 120 s of game time, for the defeat and the play after it.
    Result r = RunApp("--headless --frames 6000 --dt 0.02 --report --assets " + assets + " --save " + save);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("the defeat window cannot be shown"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"battleState\":\"End\""), std::string::npos) << "the battle went on\n" << r.out;
    const size_t wave = r.out.find("\"wave\":");
    ASSERT_NE(wave, std::string::npos) << r.out;
    // The 7 skips the characters of "wave": including quotes and colon, and atoi stops after the
    // digits. A restart in world 1 goes back to wave 1, so a number below 37 shows that it
    // happened.
    EXPECT_LT(std::atoi(r.out.c_str() + wave + 7), 37) << "from the world's first wave again\n" << r.out;
}

TEST_F(HeadlessAppTest, KilledRunLeavesAStoreTheNextRunOpens) {
    std::string save = dir + "/save.db";
    // This run ends normally, so the one killed below works on a store that already exists.
    ASSERT_EQ(RunApp("--headless --frames 30 --save " + save).code, 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string saveArg = save;
        // The frame count is far more than can be played before the kill, so the run does not end
        // by itself.
        execl(BULWARK_APP_PATH, BULWARK_APP_PATH, "--headless", "--frames", "100000000", "--dt", "0.05", "--save",
              saveArg.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the test program's cleanup in
        // the child, and the WIFSIGNALED check then fails.
        _exit(127);
    }
    usleep(700 * 1000);
    // SIGKILL cannot be caught, so the game gets no chance to save or close its store.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // SQLite answers this check with the single row "ok" when it finds no damage.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);

    // The game itself must accept the store too: it starts on it without reporting that it was
    // moved aside.
    Result again = RunApp("--headless --frames 120 --report --save " + save);
    EXPECT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(again.out.find("moved aside"), std::string::npos) << again.out;
    EXPECT_FALSE(std::filesystem::exists(save + ".broken"));
}
