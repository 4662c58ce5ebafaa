// The file store when things go wrong: unusable files are kept aside and
// replaced, places that cannot be written fall back to memory, and a killed
// process leaves a valid store holding everything it saved.
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/IPrefsBackend.h"
#include "engine/storage/SqlitePrefsBackend.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives an empty string for a file that cannot be opened, so tests that care about the difference
// ask fs::exists as well.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller opens it. Older content is replaced.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes on every run, which lets a test build the expected content
// again instead of keeping a copy.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

// sqlite3_open creates a missing file, which is how tests make databases that PlayerPrefs did not
// write. The connection is closed before returning, so it holds no lock when the store is opened
// next.
bool RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Gives "ok" for a sound database, otherwise the first problem found or SQLite's error text. It
// opens read-only, so a missing file is reported and not created.
std::string QuickCheck(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK)
        result = sqlite3_step(statement) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                     : sqlite3_errmsg(db);
    // The row's text belongs to the statement and the error text to the connection; both are
    // copied into result before these calls free them. Both calls accept null, so the failed paths
    // need no branch.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Files in dir whose names start with prefix.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    // Directory order is unspecified: a caller that needs one certain file has to sort the names
    // or match them.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the start of the name.
        if (name.rfind(prefix, 0) == 0) names.push_back(entry.path().string());
    }
    return names;
}

// Runs body in a forked child and gives its exit status (see waitpid).
int InChild(const std::function<int()>& body) {
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    fflush(nullptr);
    const pid_t pid = fork();
    // _exit skips the exit handlers and static destructors the child inherited from the test
    // program. A gtest failure inside body would stay in the child, so bodies report through their
    // return value. They also open their stores themselves, because an SQLite connection must not
    // be carried across a fork.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Members are public because the case builders call WriteStore through a PlayerPrefsRecovery
// reference, which protected access from a derived test class does not allow.
class PlayerPrefsRecovery : public ::testing::Test {
public:
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }
    // Lets go of the test's store before dir and log are destroyed.
    void TearDown() override { PlayerPrefs::UseMemory(); }

    // A store written through PlayerPrefs with count string values, then closed.
    void WriteStore(const std::string& path, int count) {
        ASSERT_TRUE(PlayerPrefs::UseFile(path).ok);
        // Key i holds 200 copies of the letter at i % 26, so key1 is all 'b', which a later test
        // relies on. With 400 keys the values alone take 80,000 bytes, about twenty pages of 4096,
        // enough for the damage done at fixed offsets to land inside the file.
        for (int i = 0; i < count; ++i)
            PlayerPrefs::SetString("key" + std::to_string(i),
                                   std::string(200, static_cast<char>('a' + i % 26)));
        PlayerPrefs::Close();
    }
    // The store at path opens cleanly and keeps what is written to it.
    void ExpectWorkingStore(const std::string& path) {
        // PlayerPrefs must already be open on path. The value is written through that open store
        // first and then looked for after closing and opening again.
        PlayerPrefs::SetInt("fresh", 7);
        PlayerPrefs::Close();
        const PlayerPrefs::OpenResult again = PlayerPrefs::UseFile(path);
        EXPECT_TRUE(again.ok);
        EXPECT_FALSE(again.recovered) << again.message;
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 7);
        PlayerPrefs::Close();
    }

    // The store at path opens without a message and keeps a new value.
    void ExpectWorkingStoreAfterReopen(const std::string& path) {
        const PlayerPrefs::OpenResult again = PlayerPrefs::UseFile(path);
        EXPECT_TRUE(again.ok);
        // Stricter than recovered being false: a store can open unreplaced and still report
        // something, as with a foreign -wal.
        EXPECT_TRUE(again.message.empty()) << again.message;
        ExpectWorkingStore(path);
    }

    TempDir dir;
    LogCapture log;
};

TEST_F(PlayerPrefsRecovery, UnusableFilesAreKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        // Puts the unusable file at the given path; the fixture is passed for the cases that start
        // from a real store.
        std::function<void(PlayerPrefsRecovery&, const std::string&)> make;
    };
    const Case cases[] = {
        {"random bytes", [](auto&, const std::string& p) { WriteBytes(p, RandomBytes(8192, 1)); }},
        {"a short text", [](auto&, const std::string& p) { WriteBytes(p, "not a save\n"); }},
        {"random bytes with a -wal",
         [](auto&, const std::string& p) {
             // Junk side files go with the junk store, so the test can check that they are moved
             // along with it and not left for the fresh store to pick up.
             WriteBytes(p, RandomBytes(4096, 2));
             WriteBytes(p + "-wal", RandomBytes(4096, 3));
             WriteBytes(p + "-shm", RandomBytes(32768, 4));
         }},
        {"a truncated store",
         [](PlayerPrefsRecovery& t, const std::string& p) {
             t.WriteStore(p, 400);
             // The header at the start of the file survives the cut, but pages it counts on are
             // gone.
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"a store with a damaged page",
         [](PlayerPrefsRecovery& t, const std::string& p) {
             t.WriteStore(p, 400);
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             // Offset 12288 is the start of the fourth 4096-byte page, so the header stays whole
             // and the damage only shows further in.
             f.seekp(4096 * 3);
             f << RandomBytes(4096, 5);
         }},
        {"a store with a damaged free list", // every row still reads; only a full check sees it
         [](PlayerPrefsRecovery& t, const std::string& p) {
             t.WriteStore(p, 400);
             // Keys compare as text: key0, key1, key10 to key19 and key100 to key199 sort below
             // 'key2' and stay, 112 of 400. Removing the other 288 empties whole pages, which
             // SQLite puts on its free list.
             ASSERT_TRUE(RunSql(p, "DELETE FROM prefs WHERE key >= 'key2'"));
             const std::string bytes = ReadBytes(p);
             const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
             // Bytes 32 to 35 of an SQLite header hold, big-endian, the number of the first free
             // list trunk page.
             const size_t trunk = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
             // Zero would mean an empty free list, leaving nothing to damage, and page 1 holds the
             // header.
             ASSERT_GT(trunk, 1u);
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             // Pages count from 1, so trunk page 10 would start at 9 * 4096 = 36864. The first
             // four bytes point to the next trunk page; the four after them, overwritten here with
             // 65535, count the entries.
             f.seekp(static_cast<std::streamoff>((trunk - 1) * 4096 + 4));
             f.write("\x00\x00\xff\xff", 4); // more free pages than the file has
         }},
        {"a database of something else",
         [](auto&, const std::string& p) {
             // A sound database, but without the prefs table, so it belongs to something else and
             // must not be written into.
             ASSERT_TRUE(RunSql(p, "CREATE TABLE scores(name TEXT, points INTEGER)"));
         }},
        {"a prefs table of another shape",
         [](auto&, const std::string& p) {
             ASSERT_TRUE(RunSql(p, "CREATE TABLE prefs(name TEXT, data BLOB)"));
         }},
        {"a prefs table without a unique key",
         [](auto&, const std::string& p) {
             // The column names fit, but nothing keeps key unique, so one key could have two rows.
             ASSERT_TRUE(RunSql(p, "CREATE TABLE prefs(key TEXT, type INTEGER, value)"));
         }},
    };
    // Matched against the whole path, so it accepts the moved store itself but not its -wal and
    // -shm, which have the same start.
    const std::regex asideName(R"(.*/save\.db\.broken-\d{8}-\d{6})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so files set aside by one are not counted in the next.
        TempDir place;
        const std::string file = place / "save.db";
        c.make(*this, file);
        fs::remove_all(SqlitePrefsBackend::BackupFolder(file)); // no backup to restore: a fresh store
        const std::string original = ReadBytes(file);
        // Read before the store is opened, since opening moves the file. nullopt records that the
        // case had no -wal, which is not the same as an empty one.
        const std::optional<std::string> wal =
            fs::exists(file + "-wal") ? std::optional<std::string>(ReadBytes(file + "-wal")) : std::nullopt;
        log.Clear();

        const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
        EXPECT_TRUE(result.ok);
        EXPECT_TRUE(result.recovered);
        const std::vector<std::string> asides = FilesStartingWith(place.path(), "save.db.broken-");
        const auto mains = std::count_if(asides.begin(), asides.end(), [&](const std::string& n) {
            return std::regex_match(n, asideName);
        });
        ASSERT_EQ(mains, 1) << ::testing::PrintToString(asides);
        const std::string aside = *std::find_if(asides.begin(), asides.end(), [&](const std::string& n) {
            return std::regex_match(n, asideName);
        });
        EXPECT_NE(result.message.find(file), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(aside), std::string::npos) << result.message;
        EXPECT_TRUE(log.Contains(aside));
        // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
        EXPECT_TRUE(ReadBytes(aside) == original) << "the unusable file is kept exactly as it was";
        if (wal) {
            // Side files keep their suffix behind the new name, so the set aside store and its
            // -wal still belong together.
            EXPECT_TRUE(ReadBytes(aside + "-wal") == *wal);
            EXPECT_TRUE(fs::exists(aside + "-shm"));
        }
        // key1 survives even the DELETE of the free list case, so finding it here would mean that
        // old content had come through.
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        ExpectWorkingStore(file);
    }
}

TEST_F(PlayerPrefsRecovery, EmptyFilesAreUsedAsNewStores) {
    const std::string zeroBytes = dir / "zero.db";
    WriteBytes(zeroBytes, "");
    const std::string noTables = dir / "empty.db";
    // Setting user_version makes SQLite write a real header, which gives a valid database without
    // a table. Like a file of zero bytes it holds nothing to lose, so it is used in place.
    ASSERT_TRUE(RunSql(noTables, "PRAGMA user_version = 3"));
    for (const std::string& file : {zeroBytes, noTables}) {
        SCOPED_TRACE(file);
        const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
        EXPECT_TRUE(result.ok);
        EXPECT_FALSE(result.recovered) << result.message;
        ExpectWorkingStore(file);
    }
    EXPECT_TRUE(FilesStartingWith(dir.path(), "zero.db.broken").empty());
    EXPECT_TRUE(FilesStartingWith(dir.path(), "empty.db.broken").empty());
}

TEST_F(PlayerPrefsRecovery, AsideNamesNeverReuseAnExistingFile) {
    const std::string file = dir / "save.db";
    std::tm when{};
    // tm counts years from 1900 and months from 0, so 2024 - 1900 and 2 give the "202403" in the
    // expected name.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 7;
    when.tm_min = 8;
    when.tm_sec = 9;
    const std::string base = file + ".broken-20240305-070809";
    struct Step {
        const char* create; // made before asking, relative to base
        std::string expected;
    };
    // The files pile up from step to step. In the last one only "-2-wal" exists, yet "-2" is
    // passed over: a store moved to that name would find a -wal that is not its own.
    const Step steps[] = {{nullptr, base}, {"", base + "-1"}, {"-1", base + "-2"}, {"-2-wal", base + "-3"}};
    for (const Step& step : steps) {
        // A null create makes nothing, while an empty one makes base itself.
        if (step.create) WriteBytes(base + step.create, "x");
        EXPECT_EQ(SqlitePrefsBackend::AsideName(file, when), step.expected);
    }
}

TEST_F(PlayerPrefsRecovery, AStoreInUseByAnotherProgramIsLeftAlone) {
    const std::string file = dir / "save.db";
    WriteStore(file, 3);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In exclusive locking mode SQLite keeps its lock after the COMMIT, so the file stays locked
    // with no transaction open.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
    EXPECT_FALSE(result.ok);
    // A locked store is not a broken one: moving it aside would pull the file from under the
    // program using it.
    EXPECT_FALSE(result.recovered);
    EXPECT_NE(result.message.find(file), std::string::npos) << result.message;
    EXPECT_TRUE(FilesStartingWith(dir.path(), "save.db.broken").empty());
    PlayerPrefs::SetInt("session", 1); // memory carries the session
    EXPECT_EQ(PlayerPrefs::GetInt("session"), 1);

    // Gives up the lock. The same file then opens with its old values, which shows that the failed
    // attempt changed nothing.
    sqlite3_close(other);
    EXPECT_TRUE(PlayerPrefs::UseFile(file).ok);
    EXPECT_TRUE(PlayerPrefs::HasKey("key2"));
}

TEST_F(PlayerPrefsRecovery, NoWritablePlaceFallsBackToMemory) {
    const std::string blocker = dir / "blocker";
    WriteBytes(blocker, "a file where a folder should be");
    // A path below a plain file, a folder where the file should be, and no path at all.
    for (const std::string& file : {blocker + "/save.db", dir.path(), std::string()}) {
        SCOPED_TRACE(file);
        const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.recovered);
        EXPECT_NE(result.message.find(file), std::string::npos) << result.message;
        EXPECT_TRUE(log.Contains(result.message));
        PlayerPrefs::SetInt("gold", 5);
        // Save has no file to write to here and must not lose the value.
        PlayerPrefs::Save();
        EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5);
    }
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
}

TEST_F(PlayerPrefsRecovery, ASecondHolderOfTheStoreReadsAndChangesNothing) {
    const std::string file = dir / "save.db";
    WriteStore(file, 3);
    ASSERT_TRUE(PlayerPrefs::UseFile(file).ok);
    PlayerPrefs::SetInt("first", 1);
    PlayerPrefs::Save();

    PlayerPrefs::OpenResult second;
    // Opened directly, since PlayerPrefs works with one backend at a time and is already holding
    // this file. A backend comes back even though the open fails, and the calls on it below go to
    // memory.
    std::unique_ptr<IPrefsBackend> other = SqlitePrefsBackend::Open(file, second);
    EXPECT_FALSE(second.ok);
    // Tells a store that is held elsewhere from one that cannot be opened for another reason.
    EXPECT_TRUE(second.inUse);
    EXPECT_FALSE(second.recovered);
    EXPECT_NE(second.message.find(file), std::string::npos) << second.message;
    EXPECT_NE(second.message.find("in use"), std::string::npos) << second.message;
    EXPECT_EQ(other->Find("key1"), nullptr) << "nothing of the held store is read";
    other->SetInt("first", 2);
    other->Close();
    // The holder still sees its own 1; the check after the reopening below shows that the 2 did
    // not reach the file either.
    EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
    EXPECT_TRUE(FilesStartingWith(dir.path(), "save.db.broken").empty());

    PlayerPrefs::Close(); // the lock goes with the store
    PlayerPrefs::OpenResult after;
    // The same call that failed above now succeeds, so only the open store had stood in its way.
    other = SqlitePrefsBackend::Open(file, after);
    EXPECT_TRUE(after.ok) << after.message;
    ASSERT_NE(other->Find("first"), nullptr);
    EXPECT_EQ(std::get<int32_t>(*other->Find("first")), 1);
    other->Close();
}

// A -wal left by another store (a copied or restored file, a stale one from
// an older save) would rewrite the store it is found beside.
TEST_F(PlayerPrefsRecovery, AForeignWalBesideASoundStoreIsKeptAsideAndTheStoreOpens) {
    const std::string file = dir / "save.db";
    ASSERT_TRUE(PlayerPrefs::UseFile(file).ok);
    // Other key names and another letter than the second store uses, so any page taken from the
    // foreign -wal would show in the values.
    for (int i = 0; i < 100; ++i)
        PlayerPrefs::SetString("mine" + std::to_string(i), std::string(200, 'm'));
    PlayerPrefs::Close();
    const std::string original = ReadBytes(file);

    // Another store of the same size, killed after a commit that grew it:
    // its -wal holds pages that mean nothing in this store.
    const std::string other = dir / "other.db";
    WriteStore(other, 100);
    // The child has to die with its store open, because a proper close would fold the -wal into
    // the database and remove it.
    const int status = InChild([&] {
        if (!PlayerPrefs::UseFile(other).ok) return 1;
        for (int i = 0; i < 100; ++i)
            PlayerPrefs::SetString("new" + std::to_string(i), std::string(200, 'x'));
        PlayerPrefs::Save();
        // SIGKILL cannot be caught, so no destructor or close runs after it. The return below only
        // satisfies the function's type.
        raise(SIGKILL);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(other + "-wal"));
    const std::string foreignWal = ReadBytes(other + "-wal");
    WriteBytes(file + "-wal", foreignWal);

    const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
    EXPECT_TRUE(result.ok);
    // Only the -wal was moved, so this does not count as a recovery, although the message names
    // the moved file.
    EXPECT_FALSE(result.recovered) << result.message;
    EXPECT_EQ(PlayerPrefs::GetString("mine7"), std::string(200, 'm')) << "the store's own values are kept";
    EXPECT_FALSE(PlayerPrefs::HasKey("new7"));
    const std::vector<std::string> asides = FilesStartingWith(dir.path(), "save.db.broken-");
    // Exactly one file set aside, and its suffix shows that it is the -wal and not the store.
    ASSERT_EQ(asides.size(), 1u) << ::testing::PrintToString(asides);
    EXPECT_TRUE(asides[0].ends_with("-wal"));
    EXPECT_TRUE(ReadBytes(asides[0]) == foreignWal) << "the -wal is kept exactly as it was";
    EXPECT_NE(result.message.find(asides[0]), std::string::npos) << result.message;
    PlayerPrefs::Close();
    // Opening and closing may rewrite parts of the file, so other bytes are accepted as long as
    // the database is sound.
    EXPECT_TRUE(ReadBytes(file) == original || QuickCheck(file) == "ok");
    ExpectWorkingStoreAfterReopen(file);
}

TEST_F(PlayerPrefsRecovery, AStoreBrokenWithItsWalIsKeptAsideExactlyAsItWas) {
    const std::string file = dir / "save.db";
    WriteStore(file, 400);
    // Leaves the change to key5 in the -wal alone, so file and -wal have to be kept together for
    // nothing to be lost.
    const int status = InChild([&] {
        if (!PlayerPrefs::UseFile(file).ok) return 1;
        PlayerPrefs::SetString("key5", std::string(300, 'q'));
        PlayerPrefs::Save();
        raise(SIGKILL);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    // The file itself is damaged where the -wal does not cover it.
    {
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        // Byte 24576, the start of the seventh 4096-byte page.
        f.seekp(4096 * 6);
        f << RandomBytes(4096, 9);
    }
    const std::string original = ReadBytes(file);
    const std::string wal = ReadBytes(file + "-wal");

    const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
    EXPECT_TRUE(result.recovered) << result.message;
    std::vector<std::string> asides = FilesStartingWith(dir.path(), "save.db.broken-");
    // The store's new name is a prefix of its side files' names, so sorting puts it first and
    // asides[0] is the database itself.
    std::sort(asides.begin(), asides.end());
    // At least two, the database and its -wal; a -shm may have been moved with them.
    ASSERT_GE(asides.size(), 2u) << ::testing::PrintToString(asides);
    EXPECT_TRUE(ReadBytes(asides[0]) == original) << "nothing was checkpointed into the file moved aside";
    EXPECT_TRUE(ReadBytes(asides[0] + "-wal") == wal);
    PlayerPrefs::Close();
}

// Folder and file permissions only bind a process that is not root, so the
// checks run in a child that gives up root when it has it.
TEST_F(PlayerPrefsRecovery, ReadOnlyPlacesFallBackToMemory) {
    const std::string lockedDir = dir / "locked";
    const std::string readOnlyDir = dir / "shared";
    const std::string readOnlyFile = readOnlyDir + "/save.db";
    WriteStore(readOnlyFile, 3);
    fs::create_directories(lockedDir);
    const std::string junk = lockedDir + "/junk.db"; // unusable, and it cannot be moved aside
    // Written before the folder loses its write permission below.
    WriteBytes(junk, RandomBytes(4096, 6));
    // The child may run as another user and has to be able to pass through this folder.
    fs::permissions(dir.path(), fs::perms::all);
    // Reading and entering stay allowed but not writing, so files in the folder can be opened
    // while none can be created or renamed.
    fs::permissions(lockedDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The folder stays writable, so the read-only file could be renamed; the test shows that it is
    // left in place anyway.
    fs::permissions(readOnlyDir, fs::perms::all);
    fs::permissions(readOnlyFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadBytes(readOnlyFile);

    const int status = InChild([&] {
        // The group goes first, because a process that has given up root may no longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
        LogCapture childLog;
        const PlayerPrefs::OpenResult inLocked = PlayerPrefs::UseFile(lockedDir + "/save.db");
        // Each check has its own exit code, so the status the parent prints tells which one
        // failed.
        if (inLocked.ok || inLocked.message.find(lockedDir) == std::string::npos) return 11;
        PlayerPrefs::SetInt("gold", 5);
        if (PlayerPrefs::GetInt("gold") != 5) return 12;
        const PlayerPrefs::OpenResult stuck = PlayerPrefs::UseFile(junk);
        // Junk would normally be moved aside and replaced, but the folder forbids the rename, so
        // neither ok nor recovered may be set.
        if (stuck.ok || stuck.recovered || stuck.message.find(junk) == std::string::npos) return 15;
        const PlayerPrefs::OpenResult readOnly = PlayerPrefs::UseFile(readOnlyFile);
        if (readOnly.ok || readOnly.recovered || readOnly.message.find(readOnlyFile) == std::string::npos)
            return 13;
        // What the file holds is still shown; changes stay in memory.
        if (PlayerPrefs::GetString("key1") != std::string(200, 'b')) return 14;
        PlayerPrefs::SetInt("gold", 6);
        // Closing must not write the changed gold back; the parent compares the file's bytes
        // afterwards.
        PlayerPrefs::Close();
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(lockedDir + "/save.db"));
    // The same seed builds the expected bytes again.
    EXPECT_TRUE(ReadBytes(junk) == RandomBytes(4096, 6));
    EXPECT_TRUE(FilesStartingWith(lockedDir, "junk.db.broken").empty());
    EXPECT_EQ(ReadBytes(readOnlyFile), before);
    EXPECT_TRUE(FilesStartingWith(readOnlyDir, "save.db.broken").empty());
}

TEST_F(PlayerPrefsRecovery, AKilledProcessLeavesAValidStoreWithWhatItSaved) {
    struct Case {
        const char* how;
        std::function<void()> commit;
    };
    const Case cases[] = {
        {"Save", [] { PlayerPrefs::Save(); }},
        {"Tick",
         [] {
             // The first tick starts the wait and the second, one second later, commits.
             PlayerPrefs::Tick(3.0);
             PlayerPrefs::Tick(4.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TempDir place;
        const std::string file = place / "save.db";
        const int status = InChild([&] {
            if (!PlayerPrefs::UseFile(file).ok) return 1;
            for (int i = 0; i < 200; ++i)
                PlayerPrefs::SetInt("wave" + std::to_string(i), i);
            PlayerPrefs::SetString("name", "Ada");
            c.commit();
            // An overwrite, a new key and a delete, all after the commit: none of them may be
            // found when the store is opened again.
            PlayerPrefs::SetString("name", "not saved");
            PlayerPrefs::SetInt("unsaved", 3);
            PlayerPrefs::DeleteKey("wave0");
            // Starts a new wait for these changes, which the kill cuts off halfway.
            PlayerPrefs::Tick(10.0);
            PlayerPrefs::Tick(10.5); // half a second: not yet committed
            raise(SIGKILL);
            return 2;
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        // Makes sure the child died by its own signal and not from a crash on the way.
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        EXPECT_TRUE(fs::exists(file + "-wal")) << "the child died with its store open";

        const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
        EXPECT_TRUE(result.ok);
        EXPECT_FALSE(result.recovered) << result.message;
        // The default -1 is no stored value, so a missing key fails. wave0 has to be back as well,
        // since its delete was not committed.
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(PlayerPrefs::GetInt("wave" + std::to_string(i), -1), i);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
        EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
        PlayerPrefs::Close();
        EXPECT_EQ(QuickCheck(file), "ok");
    }
}

// A full disk is simulated with a file size limit: writes past it fail the
// way they do on a full disk.
TEST_F(PlayerPrefsRecovery, AFullDiskKeepsChangesUntilTheyFit) {
    const std::string file = dir / "save.db";
    // The size limit and the ignored signal apply to the whole process, so they are set in a child
    // where they cannot reach other tests.
    const int status = InChild([&] {
        LogCapture childLog;
        if (!PlayerPrefs::UseFile(file).ok) return 1;
        PlayerPrefs::SetInt("gold", 1);
        PlayerPrefs::Save();
        // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored the write returns an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit previous = limit;
        // Only the soft limit is lowered. The hard one stays, so the process may raise the limit
        // again without special rights.
        limit.rlim_cur = 64 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;

        PlayerPrefs::SetInt("gold", 2);
        // One MiB against a limit of 64 KiB, so this commit cannot fit, and the small change to
        // gold waits with it.
        PlayerPrefs::SetString("big", std::string(1 << 20, 'g'));
        PlayerPrefs::Save();
        if (!childLog.Contains("Could not save to " + file)) return 3;
        // Read after the failed save: the new value has to stay, not go back to the saved 1.
        if (PlayerPrefs::GetInt("gold") != 2) return 4;

        if (setrlimit(RLIMIT_FSIZE, &previous) != 0) return 5;
        // Drops the error of the failed save so that the count below covers the next one only.
        childLog.Clear();
        // Nothing was set since the failure, so this writes what the store had kept.
        PlayerPrefs::Save();
        if (childLog.Count(LogType::Error) != 0) return 6;
        PlayerPrefs::Close();
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(PlayerPrefs::UseFile(file).ok);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 2);
    // Read by the parent, which never held these values in memory, so they must have come from the
    // file.
    EXPECT_EQ(PlayerPrefs::GetString("big").size(), size_t{1} << 20);
    PlayerPrefs::Close();
    EXPECT_EQ(QuickCheck(file), "ok");
}

} // namespace

namespace {

class PlayerPrefsBackups : public PlayerPrefsRecovery {
public:
    std::string Backups() const { return SqlitePrefsBackend::BackupFolder(dir / "save.db"); }
};

TEST_F(PlayerPrefsBackups, EveryExitAndEveryHourOfPlayLeaveAConsistentCopy) {
    const std::string file = dir / "save.db";
    ASSERT_TRUE(PlayerPrefs::UseFile(file).ok);
    PlayerPrefs::SetInt("wave", 3);
    PlayerPrefs::Tick(0.0);
    // More than a second after the first tick, so wave 3 is committed, but a commit alone makes no
    // backup.
    PlayerPrefs::Tick(1.5); // committed
    EXPECT_TRUE(SqlitePrefsBackend::AutoBackups(file).empty());
    PlayerPrefs::SetInt("wave", 4);
    // One second short of 3600, and also the tick that starts the commit wait for wave 4.
    PlayerPrefs::Tick(3599.0);
    // Past 3600 seconds, so the hourly copy is due.
    PlayerPrefs::Tick(3601.0); // an hour of play
    std::vector<std::string> backups = SqlitePrefsBackend::AutoBackups(file);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(QuickCheck(backups[0]), "ok");
    // Only 99 seconds after that copy.
    PlayerPrefs::Tick(3700.0); // not again before the next hour
    EXPECT_EQ(SqlitePrefsBackend::AutoBackups(file).size(), 1u);

    PlayerPrefs::SetInt("wave", 5);
    // The exit makes its own copy although the hourly one is less than an hour old.
    PlayerPrefs::Close(); // the exit
    backups = SqlitePrefsBackend::AutoBackups(file);
    ASSERT_EQ(backups.size(), 2u);
    // AutoBackups lists the newest first, and a backup opens like any other store.
    PlayerPrefs::UseFile(backups[0]);
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 5) << "the newest copy holds the last change";
    PlayerPrefs::UseMemory();
}

TEST_F(PlayerPrefsBackups, TheLastFewHourlyAndDailyCopiesAreKept) {
    const std::string file = dir / "save.db";
    fs::create_directories(Backups());
    // Copies from ten earlier days, two a day.
    std::vector<std::string> older;
    for (int day = 1; day <= 10; ++day)
        for (const char* time : {"080000", "200000"}) {
            char name[64];
            std::snprintf(name, sizeof name, "/save-202001%02d-%s-000-auto.db", day, time);
            older.push_back(Backups() + name);
            // The content is no database, yet some of these must be kept below: which copies stay
            // is decided without reading them.
            WriteBytes(older.back(), "old");
        }
    // Older than all the others, but labelled before-import and not auto, so clearing out old
    // automatic copies must not touch it.
    WriteBytes(Backups() + "/save-20200101-000000-000-before-import.db", "kept");
    // Each round ends in a Close that leaves a copy, eight in all, of which five may stay.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(PlayerPrefs::UseFile(file).ok);
        PlayerPrefs::SetInt("i", i);
        PlayerPrefs::Close();
    }
    const std::vector<std::string> kept = SqlitePrefsBackend::AutoBackups(file);
    // The newest five (all of today), then the newest of each of six more days.
    ASSERT_EQ(kept.size(), 11u) << ::testing::PrintToString(kept);
    // Five copies of today and one for each of the days 10 down to 5 make the 11. Only the 200000
    // copy of a day is looked for, since the 080000 one is older.
    for (int day = 10; day >= 5; --day) {
        char name[64];
        std::snprintf(name, sizeof name, "/save-202001%02d-200000-000-auto.db", day);
        EXPECT_NE(std::find(kept.begin(), kept.end(), Backups() + name), kept.end()) << name;
    }
    EXPECT_TRUE(fs::exists(Backups() + "/save-20200101-000000-000-before-import.db"));
    // The last round stored 7, so the first entry has to be the copy made last.
    PlayerPrefs::UseFile(kept[0]);
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 7) << ::testing::PrintToString(kept);
}

TEST_F(PlayerPrefsBackups, AnUnreadableStoreIsReplacedByTheNewestGoodBackup) {
    const std::string file = dir / "save.db";
    ASSERT_TRUE(PlayerPrefs::UseFile(file).ok);
    // Two sessions, each ending in a Close, leave one backup with 41 and a newer one with 42.
    PlayerPrefs::SetInt("wave", 41);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::UseFile(file).ok);
    PlayerPrefs::SetInt("wave", 42);
    PlayerPrefs::Close();
    const std::vector<std::string> backups = SqlitePrefsBackend::AutoBackups(file);
    ASSERT_EQ(backups.size(), 2u);
    // With the 42 copy ruined as well, recovery has to check a backup before using it and go on to
    // the next, which holds 41.
    WriteBytes(backups[0], RandomBytes(8192, 11)); // the newest copy is damaged too
    WriteBytes(file, RandomBytes(8192, 12));

    const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.recovered);
    // Names the backup that was used, so a caller can tell a restored store from one that started
    // empty.
    EXPECT_EQ(result.restored, backups[1]);
    EXPECT_NE(result.message.find(backups[1]), std::string::npos) << result.message;
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 41);
    EXPECT_EQ(FilesStartingWith(dir.path(), "save.db.broken-").size(), 1u);
    // An SQLite file starts with this text and a zero byte. The explicit length 16 keeps that
    // byte, where a plain literal would stop before it.
    EXPECT_EQ(ReadBytes(backups[1]).substr(0, 16), std::string("SQLite format 3\0", 16)) << "the backup stays";
}

} // namespace
