// The save as real files on a player's machine, driven through the bulwark
// executable: a second game on the same save, files left beside it by other
// programs, values a hand or a bug put into it.
#include "game/ui/StagedAssets.h" // tests/game/ui

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What one run left behind. code stays -1 if the pipes cannot be made, and is -1 too when a signal
// ends the shell. A line that starts with '{' but does not parse still adds a discarded value to
// reports, so their number counts it.
struct Ran {
    int code = -1;
    std::string out; // standard output and error, interleaved
    std::vector<nlohmann::json> reports;
};

// Runs bulwark with args (and input on its standard input) to its end.
Ran Bulwark(const std::string& args, const std::string& input = "") {
    // The text goes to the shell unquoted. That lets callers append redirections and pipes, and it
    // means paths in args must hold no spaces or shell characters.
    const std::string cmd = std::string(BULWARK_APP_PATH) + " --assets " + StagedAssets::Root() + " " + args;
    int in[2], out[2];
    Ran r;
    if (pipe(in) != 0 || pipe(out) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        // The copies made by dup2 are enough. If the child kept in[1], its standard input would
        // never reach its end, because it would itself hold a writer open.
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        // Reached only when the shell cannot be started. _exit leaves without running the exit
        // handlers or flushing the buffers that fork copied from the test process.
        _exit(127);
    }
    close(in[0]);
    // The loop below ends only when no writer is left, so the parent has to drop its own copy of
    // the write end first.
    close(out[1]);
    // A child that exits without reading its input would otherwise end the whole test process with
    // SIGPIPE. Ignored, the write just returns -1. The setting outlasts this call.
    std::signal(SIGPIPE, SIG_IGN);
    // A failed write is let pass, since the exit code and the output tell how the run went. The
    // input is written whole before any output is read, so it should be short, like a save code.
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) {
    }
    // Gives the child its end of input, at once when there is none.
    close(in[1]);
    std::array<char, 4096> buf{};
    ssize_t n;
    // Drains the pipe before waiting for the child: one that printed more than a pipe holds would
    // block on its write and never exit.
    while ((n = read(out[0], buf.data(), buf.size())) > 0)
        r.out.append(buf.data(), static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') r.reports.push_back(nlohmann::json::parse(line, nullptr, false));
    return r;
}

// A file that cannot be opened reads as an empty string, so callers that need the file check for
// that.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Edits a save between runs through a connection of its own. For a save in WAL mode, closing the
// last connection folds the log into the main file and removes it, so the new value is then in the
// .db itself.
bool RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A missing -wal counts as 0 bytes, so a caller can poll before the file exists.
uintmax_t WalSize(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path + "-wal", ec);
    return ec ? 0 : size;
}

// Full paths of the files set aside directly in dir, in no particular order; folders below it are
// not searched.
std::vector<std::string> Asides(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".broken-") != std::string::npos)
            names.push_back(entry.path().string());
    return names;
}

class SaveFilesTest : public ::testing::Test {
protected:
    // The order of these three matters: members are initialised as declared, and each path is
    // built from the one above it.
    TempDir temp{"bulwark-savefiles"};
    const std::string dir = temp.path();
    const std::string save = dir + "/save.db";
};

} // namespace

TEST_F(SaveFilesTest, ASecondGameOnTheSameSaveSaysItIsInUseAndTouchesNothing) {
    // The first game plays and waits for its next script line, holding the save.
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + save).code, 0);
    // The write end stays open in the test, so the first game blocks on reading its script for as
    // long as the test needs it to hold the save.
    int toFirst[2];
    ASSERT_EQ(pipe(toFirst), 0);
    const pid_t first = fork();
    if (first == 0) {
        dup2(toFirst[0], STDIN_FILENO);
        close(toFirst[0]), close(toFirst[1]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO), dup2(devnull, STDERR_FILENO);
        // Started without a shell, so first is the game's own process and waitpid gives its own
        // exit status.
        execl(BULWARK_APP_PATH, BULWARK_APP_PATH, "--headless", "--assets", StagedAssets::Root().c_str(), "--save",
              save.c_str(), "--script", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toFirst[0]);
    // It holds the save once its lock is taken (a busy machine may take seconds to start it).
    const int probe = open((save + ".lock").c_str(), O_RDONLY);
    // Opened without O_CREAT, so this also needs the lock file to be there already, left by the
    // run above.
    ASSERT_GE(probe, 0);
    // Getting the lock means the game does not hold it yet, so it is given back at once and tried
    // again 10 ms later. 3000 tries make about 30 seconds.
    for (int i = 0; i < 3000 && flock(probe, LOCK_EX | LOCK_NB) == 0; ++i) {
        flock(probe, LOCK_UN);
        usleep(10 * 1000);
    }
    // Tells the two ways out of the loop apart: a lock that can still be taken means the tries ran
    // out.
    ASSERT_NE(flock(probe, LOCK_EX | LOCK_NB), 0) << "the first game never took the save";
    close(probe);

    const Ran second = Bulwark("--headless --frames 300 --report --save " + save);
    // Exit code 2 stands for a save in use, unlike the 1 that a refused import or a failed check
    // gives.
    EXPECT_EQ(second.code, 2) << second.out;
    EXPECT_NE(second.out.find("in use"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find(save), std::string::npos) << second.out;
    EXPECT_TRUE(second.reports.empty()) << "the second game did not run";
    // In a window it shows why on screen until closed (here: after its frames).
    if (std::getenv("DISPLAY")) {
        // Paths only, one to a line: a file made, moved or removed changes the text, while changed
        // contents do not. The save's contents are compared separately.
        auto files = [&] {
            std::string listing;
            for (const auto& entry : fs::recursive_directory_iterator(dir))
                listing += entry.path().string() + "\n";
            return listing;
        };
        // The first game may still be opening the store (its -wal and -shm
        // appear after it takes the lock): wait until the folder has settled.
        std::string bytes, before;
        // Settled means three rounds in a row equal to the round before. The first round is
        // compared with empty strings and cannot count, so the soonest end is after four rounds,
        // 0.8 seconds; the limit is 100 rounds, about 20 seconds.
        for (int i = 0, still = 0; i < 100 && still < 3; ++i) {
            usleep(200 * 1000);
            std::string nowBytes = ReadBytes(save), nowFiles = files();
            still = nowBytes == bytes && nowFiles == before ? still + 1 : 0;
            bytes = std::move(nowBytes), before = std::move(nowFiles);
        }
        const Ran window = Bulwark("--frames 20 --save " + save);
        EXPECT_EQ(window.code, 2) << window.out;
        EXPECT_NE(window.out.find("in use"), std::string::npos) << window.out;
        EXPECT_NE(window.out.find("says that the save is in use"), std::string::npos) << window.out;
        // Compared inside EXPECT_TRUE so that a failure does not print two whole databases.
        EXPECT_TRUE(ReadBytes(save) == bytes) << "the window game changed nothing";
        EXPECT_EQ(files(), before) << "nor made or moved a file";
    }

    // One last line and then the end of the script let the first game finish by itself, so the
    // exit code of 0 below is that of a normal end.
    const std::string script = "wait 1\n";
    ASSERT_EQ(write(toFirst[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(toFirst[1]);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The refused games must not have taken the held save for a broken one and moved it away.
    EXPECT_TRUE(Asides(dir).empty());

    // The lock went with the first game, so the same save opens again.
    const Ran after = Bulwark("--headless --frames 60 --report --save " + save);
    EXPECT_EQ(after.code, 0) << after.out;
}

TEST_F(SaveFilesTest, AStaleWalOfAnotherSaveIsKeptAsideAndTheSaveIsPlayed) {
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + save).code, 0);
    ASSERT_TRUE(RunSql(save, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('WorldInfo_wave', 1, 7)"));
    // Another save, killed while it played: its -wal is left behind.
    const std::string other = dir + "/other/save.db";
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO), dup2(devnull, STDERR_FILENO);
        // Started without a shell so that the kill below hits the game itself, and with far more
        // frames than it can play before that.
        execl(BULWARK_APP_PATH, BULWARK_APP_PATH, "--headless", "--assets", StagedAssets::Root().c_str(), "--frames",
              "100000000", "--save", other.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Waits up to about 10 seconds for the log to hold some content; killed earlier, the game
    // might leave no -wal worth copying.
    for (int i = 0; i < 1000 && WalSize(other) < 8192; ++i)
        usleep(10 * 1000);
    // SIGKILL cannot be caught, so the game has no chance to close its store, which would remove
    // the -wal. Waiting for the process to end comes before the read, so the bytes are final.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::string wal = ReadBytes(other + "-wal");
    ASSERT_FALSE(wal.empty());
    // copy_file throws if the target exists, so the save must have no -wal of its own here; the
    // closed connection in RunSql left none.
    fs::copy_file(other + "-wal", save + "-wal");

    const Ran r = Bulwark("--headless --frames 60 --report --save " + save);
    EXPECT_EQ(r.code, 0) << r.out;
    ASSERT_FALSE(r.reports.empty()) << r.out;
    // 7 is what was written into the save before the foreign log was put beside it, so neither a
    // fresh start nor the other save's progress would pass.
    EXPECT_EQ(r.reports.back()["wave"], 7) << "the save's own progress is played";
    const std::vector<std::string> asides = Asides(dir);
    ASSERT_EQ(asides.size(), 1u) << r.out;
    EXPECT_TRUE(ReadBytes(asides[0]) == wal) << "the -wal is kept exactly as it was";
    EXPECT_NE(r.out.find(asides[0]), std::string::npos) << r.out;
}

TEST_F(SaveFilesTest, ValuesOutOfRangeAndRowsOfAnotherTypeArePlayedRepairedAndKeptAside) {
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + save).code, 0);
    // value is an SQL literal pasted into the statement, so text carries its own quotes.
    struct Row {
        const char* key;
        int type; // 1 integer, 2 float, 3 text
        const char* value;
    };
    // The first five hold values the game cannot use and end at a default or a limit: level 25 in
    // a seat becomes 20, hero level 2147483647 becomes 999, a stock of -100 becomes 0. The last
    // two hold good values under the wrong type, and keep them: '57' is played as wave 57, 3.0 as
    // 3 diamonds.
    const Row rows[] = {
        {"Player_Gold_World_0", 3, "'NaN'"},
        {"CreateArrowCount", 1, "-100"},
        {"ClientInfo_leftLevelData", 1, "-5"},
        {"LimitComplex_PosInfo_0_posItemLevel", 1, "25"},
        {"HeroInfo_1_level", 1, "2147483647"},
        {"WorldInfo_wave", 3, "'57'"},
        {"Player_Diamond_World_0", 2, "3.0"},
    };
    for (const Row& row : rows)
        ASSERT_TRUE(RunSql(save, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('" + std::string(row.key) +
                                     "', " + std::to_string(row.type) + ", " + row.value + ")"));

    const Ran r = Bulwark("--headless --frames 60 --report --save " + save);
    EXPECT_EQ(r.code, 0) << r.out;
    ASSERT_FALSE(r.reports.empty()) << r.out;
    const nlohmann::json& seen = r.reports.back();
    EXPECT_EQ(seen["gold"], 0.0);
    EXPECT_EQ(seen["hud"]["gold"], "0");
    EXPECT_EQ(seen["freeStock"], 0);
    EXPECT_EQ(seen["maxHealth"], 50.0) << "health level 1";
    EXPECT_EQ(seen["seats"][0], 20);
    EXPECT_EQ(seen["heroes"][0]["level"], 999);
    EXPECT_EQ(seen["wave"], 57);
    EXPECT_EQ(seen["diamonds"], 3);
    for (const Row& row : rows) {
        // Each repair is announced under the key it concerns.
        EXPECT_NE(r.out.find("[" + std::string(row.key) + "]:stored"), std::string::npos) << row.key << "\n" << r.out;
        // The stored row is kept beside the repaired one.
        sqlite3* db = nullptr;
        // Read-only, so looking at the kept rows cannot change the save that the next run opens.
        sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        // quote() gives the value back as an SQL literal, text with its quotes, so it can be
        // compared with the literal in the table above.
        sqlite3_prepare_v2(db, "SELECT type, quote(value) FROM prefs WHERE key = ?1", -1, &st, nullptr);
        const std::string aside = "repaired:" + std::string(row.key);
        sqlite3_bind_text(st, 1, aside.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << aside;
        EXPECT_EQ(sqlite3_column_int(st, 0), row.type) << aside;
        // Copied into a string because the column's memory belongs to the statement and goes with
        // sqlite3_finalize.
        const std::string kept = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // Numbers may come back written differently, 3 for 3.0, so they are also compared by
        // value. The text rows have to match in the first half: std::stod throws on a literal that
        // starts with a quote.
        EXPECT_TRUE(kept == row.value || std::stod(kept) == std::stod(row.value)) << aside << " holds " << kept;
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    const Ran again = Bulwark("--headless --frames 60 --report --save " + save);
    // Also shows that the kept "repaired:" rows are not themselves taken for values to repair.
    EXPECT_EQ(again.out.find("]:stored"), std::string::npos) << "the repairs were saved\n" << again.out;
    ASSERT_FALSE(again.reports.empty());
    EXPECT_EQ(again.reports.back()["wave"], 57);
}

TEST_F(SaveFilesTest, AnUnreadableSaveIsReplacedByItsNewestBackupAndTheGameSaysSo) {
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + save).code, 0);
    ASSERT_TRUE(RunSql(save, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('WorldInfo_wave', 1, 12)"));
    // A game played on it leaves a backup when it exits.
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + save).code, 0);
    ASSERT_TRUE(fs::exists(dir + "/backups"));
    // Overwrites the whole file with one repeated byte, so no SQLite header is left. The temporary
    // stream closes at the end of the statement, before the game starts.
    std::ofstream(save, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a');

    const Ran r = Bulwark("--headless --frames 60 --report --save " + save);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("backup"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("restored"), std::string::npos) << r.out;
    ASSERT_FALSE(r.reports.empty()) << r.out;
    // Wave 12 was in the save when the second run made its backup, so it shows that the backup is
    // played and not a new game.
    EXPECT_EQ(r.reports.back()["wave"], 12);
    EXPECT_EQ(Asides(dir).size(), 1u) << "the unreadable file is kept";
}

TEST_F(SaveFilesTest, ASaveExportedAsACodeImportsWholeElsewhereKeepingABackupOfWhatItReplaces) {
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + save).code, 0);
    ASSERT_TRUE(RunSql(save, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('WorldInfo_wave', 1, 12), "
                             "('Player_Gold_World_0', 3, '1234.5'), ('HeroInfo_1_unlock', 1, 1), "
                             "('HeroInfo_1_level', 1, 4)"));
    const std::string codeFile = dir + "/code.txt";
    const Ran exported = Bulwark("--export-save " + codeFile + " --save " + save);
    EXPECT_EQ(exported.code, 0) << exported.out;
    EXPECT_NE(exported.out.find("wave 12"), std::string::npos) << exported.out;

    // Another machine's save, with progress of its own.
    const std::string other = dir + "/other/save.db";
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + other).code, 0);
    ASSERT_TRUE(RunSql(other, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('WorldInfo_wave', 1, 3)"));
    const Ran imported = Bulwark("--import-save " + codeFile + " --save " + other);
    EXPECT_EQ(imported.code, 0) << imported.out;
    // The summary shortens 1234.5 to 1.23K; the report further down checks that the full amount
    // came across.
    EXPECT_NE(imported.out.find("wave 12, 1.23K gold, 0 diamonds, hero 1 (level 4)"), std::string::npos)
        << imported.out;
    EXPECT_NE(imported.out.find("wave 3"), std::string::npos) << "says what it replaces\n" << imported.out;
    // Looked up by suffix, not counted, since the folder may also hold backups made when a game
    // exits.
    bool backedUp = false;
    for (const auto& entry : fs::directory_iterator(dir + "/other/backups"))
        backedUp |= entry.path().string().ends_with("-before-import.db");
    EXPECT_TRUE(backedUp);

    const Ran played = Bulwark("--headless --frames 60 --report --save " + other);
    ASSERT_FALSE(played.reports.empty()) << played.out;
    EXPECT_EQ(played.reports.back()["wave"], 12);
    EXPECT_EQ(played.reports.back()["gold"], 1234.5);
    EXPECT_EQ(played.reports.back()["heroes"][0]["level"], 4);

    // Through a pipe, as a player would paste it.
    const std::string third = dir + "/third/save.db";
    // Only the first command gets --assets from the helper. The exit code is that of the last
    // command in the pipe, the import, and the export's messages are dropped so that they do not
    // mix with its output.
    const Ran piped = Bulwark("--export-save - --save " + save + " 2>/dev/null | " + BULWARK_APP_PATH +
                              " --import-save - --save " + third);
    EXPECT_EQ(piped.code, 0) << piped.out;
    EXPECT_NE(piped.out.find("wave 12"), std::string::npos) << piped.out;
}

TEST_F(SaveFilesTest, ADamagedOrNewerCodeIsRefusedAndTheSaveStaysAsItWas) {
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + save).code, 0);
    const Ran exported = Bulwark("--export-save - --save " + save + " 2>/dev/null");
    ASSERT_EQ(exported.code, 0);
    // The code is the first line of standard output, without its line break.
    std::string code = exported.out.substr(0, exported.out.find('\n'));
    ASSERT_EQ(code.rfind("BW1.", 0), 0u) << exported.out;
    std::string damaged = code;
    // Swaps one character for one that surely differs: a 'Q' becomes 'R', anything else 'Q'.
    // Position 20 lies behind the "BW1." prefix, so the version still reads as a known one.
    damaged[20] = damaged[20] == 'Q' ? 'R' : 'Q';
    const std::string before = ReadBytes(save);
    // The second code changes only the version: "BW1.abc" would become "BW7.abc".
    for (const auto& [text, says] : {std::pair<std::string, std::string>{damaged, "damaged"},
                                     {"BW7" + code.substr(3), "newer version"}}) {
        const Ran r = Bulwark("--import-save - --save " + save, text + "\n");
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Nothing was imported"), std::string::npos) << r.out;
    }
    // The folder is tested first because directory_iterator throws on a missing one; having no
    // backups at all is fine here.
    EXPECT_FALSE(fs::exists(dir + "/backups") && [&] {
        for (const auto& entry : fs::directory_iterator(dir + "/backups"))
            if (entry.path().string().ends_with("-before-import.db")) return true;
        return false;
    }());
    const Ran after = Bulwark("--check-save " + save);
    EXPECT_EQ(after.code, 0) << after.out;
}

TEST_F(SaveFilesTest, TheSettingsWindowImportsACodeIntoTheRunningGameAndKeepsWhatItReplaced) {
    const std::string other = dir + "/other/save.db";
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + other).code, 0);
    ASSERT_TRUE(RunSql(other, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('WorldInfo_wave', 1, 12), "
                              "('Player_Gold_World_0', 3, '1234.5'), ('HeroInfo_2_unlock', 1, 1), "
                              "('HeroInfo_2_level', 1, 4)"));
    const Ran exported = Bulwark("--export-save - --save " + other + " 2>/dev/null");
    ASSERT_EQ(exported.code, 0);
    const std::string code = exported.out.substr(0, exported.out.find('\n'));

    // The player copies the code, opens the settings, presses IMPORT, reads, replaces.
    const std::string script = dir + "/import.txt";
    // Three reports mark the stages: the new game before the import, the window asking with
    // nothing replaced yet, and the game after btn_ok and a wait of 3 seconds. Moving a report
    // changes what the indexes below mean.
    std::ofstream(script) << "wait 1.5\nclick btn_Create\nwait 0.5\nclick-if btnOK\nwait 0.5\nreport\n"
                             "clipboard " << code << "\nclick btn_setting\nwait 0.5\nclick btn_import\nwait 0.5\n"
                             "report\nclick btn_ok\nwait 3\nreport\nclick btn_ok\nwait 1\n";
    const Ran r = Bulwark("--headless --save " + save + " --script " + script);
    EXPECT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.reports.size(), 3u) << r.out;
    EXPECT_EQ(r.reports[0]["wave"], 1);
    EXPECT_EQ(r.reports[1]["wave"], 1) << "nothing is replaced while the window asks";
    EXPECT_EQ(r.reports[2]["wave"], 12);
    EXPECT_EQ(r.reports[2]["gold"], 1234.5);
    EXPECT_EQ(r.reports[2]["heroes"][1]["level"], 4);
    EXPECT_EQ(r.reports[2]["gameState"], "Battle");

    bool backedUp = false;
    for (const auto& entry : fs::directory_iterator(dir + "/backups"))
        backedUp |= entry.path().string().ends_with("-before-import.db");
    EXPECT_TRUE(backedUp);
    // A new process reads the file again, so this checks what was stored and not what the running
    // game held in memory.
    const Ran played = Bulwark("--headless --frames 60 --report --save " + save);
    ASSERT_FALSE(played.reports.empty()) << played.out;
    EXPECT_EQ(played.reports.back()["wave"], 12) << "the imported save is the one kept";
    EXPECT_EQ(played.reports.back()["heroes"][1]["level"], 4);
}

TEST_F(SaveFilesTest, CheckSaveListsTheValuesAndThoseOutOfRangeWithoutChangingTheFile) {
    ASSERT_EQ(Bulwark("--headless --frames 60 --save " + save).code, 0);
    ASSERT_TRUE(RunSql(save, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('WorldInfo_wave', 1, 9)"));
    const Ran good = Bulwark("--check-save " + save);
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_NE(good.out.find("WorldInfo_wave = 9 (an integer entry); valid: 1 to 1000000"), std::string::npos)
        << good.out;
    EXPECT_NE(good.out.find("every value is in range"), std::string::npos) << good.out;

    // Adds exactly two bad values, the number the message has to give; the wave of 9 stays valid.
    ASSERT_TRUE(RunSql(save, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('Player_Gold_World_0', 3, "
                             "'NaN'), ('LimitComplex_PosInfo_3_posItemLevel', 1, 99)"));
    const std::string before = ReadBytes(save);
    const Ran bad = Bulwark("--check-save " + save);
    EXPECT_EQ(bad.code, 1) << bad.out;
    EXPECT_NE(bad.out.find("2 value(s) out of range"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("Player_Gold_World_0: stored \"NaN\""), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("LimitComplex_PosInfo_3_posItemLevel: stored 99"), std::string::npos) << bad.out;
    EXPECT_TRUE(ReadBytes(save) == before) << "the file is not changed";
    // Opening a database in WAL mode can leave a log beside it, so unchanged bytes alone would not
    // show that the folder was left as it was.
    EXPECT_FALSE(fs::exists(save + "-wal"));

    const Ran missing = Bulwark("--check-save " + dir + "/none.db");
    EXPECT_EQ(missing.code, 1) << missing.out;
    EXPECT_NE(missing.out.find("none.db"), std::string::npos) << missing.out;
}
