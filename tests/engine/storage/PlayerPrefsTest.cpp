// PlayerPrefs as the game sees it: typed values, defaults, deletion, and how
// the file store persists and commits them.
#include "engine/storage/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A second connection to a store file: what another process would read.
class Peek {
public:
    // Opens without the create flag, so peeking at a missing file fails instead of making one. The
    // result isn't checked here: after a failed open the queries fail too, and Text() answers
    // nullopt.
    explicit Peek(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    // Closing a null handle does nothing, so this also holds when no connection was made.
    ~Peek() { sqlite3_close_v2(db_); }
    // The object owns its connection; a copy would close the same handle a second time.
    Peek(const Peek&) = delete;
    Peek& operator=(const Peek&) = delete;

    bool Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The first column of the first row, as text.
    std::optional<std::string> Text(const std::string& sql) {
        // Stays null if the SQL does not compile, and finalizing a null statement does nothing, so
        // one path out serves success and failure alike.
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement and dies with sqlite3_finalize, so it is copied
            // first. An SQL NULL becomes the word "NULL", which keeps it apart from nullopt, the
            // answer for no row or a failed query.
            result = text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        sqlite3_finalize(statement);
        return result;
    }
    // The stored value as text whatever its type, so the integer 5 reads as "5"; nullopt means the
    // key has no row.
    std::optional<std::string> Value(const std::string& key) {
        return Text("SELECT value FROM prefs WHERE key = '" + key + "'");
    }
    // SQLite changes this number, as seen by one connection, when another connection has committed
    // to the file. Two equal readings from the same Peek therefore mean that nothing was written
    // in between.
    std::string DataVersion() { return Text("PRAGMA data_version").value_or("?"); }

private:
    sqlite3* db_ = nullptr;
};

// Compares bit patterns because == calls 0.0f and -0.0f equal, which would hide a lost sign.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// ---------------------------------------------------------------------------
// Value semantics, on both backends. Reopen() makes a later run read the
// values back from the file; with memory it changes nothing.

enum class Store { Memory, File };

// Each TEST_P below runs once per Store value, so both backends must give the same answers to the
// same calls.
class PlayerPrefsValues : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder or an open store.
        ASSERT_FALSE(dir.path().empty());
        if (GetParam() == Store::File) {
            ASSERT_TRUE(PlayerPrefs::UseFile(file).ok);
        } else {
            PlayerPrefs::UseMemory();
        }
    }
    // PlayerPrefs is global state that outlives the fixture. Going back to memory here lets go of
    // the file before dir is destroyed and keeps values out of the next test's store.
    void TearDown() override { PlayerPrefs::UseMemory(); }
    // Close() commits what is pending and UseFile() loads it again, so later reads can only come
    // from the file. The asserts leave this function only; the calling test carries on after a
    // failure.
    void Reopen() {
        if (GetParam() != Store::File) return;
        PlayerPrefs::Close();
        const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
        ASSERT_TRUE(result.ok);
        // An open that had to recover would not prove that the values were stored properly, so a
        // plain reopen must not report it.
        ASSERT_FALSE(result.recovered);
    }

    TempDir dir;
    // Built from dir, so it has to be declared after it: members are initialized in the order of
    // declaration.
    std::string file = dir / "save.db";
    LogCapture log;
};

TEST_P(PlayerPrefsValues, KeepEachTypeAsWritten) {
    // The range ends and both signs. The default used in the reads below, 7, is not in the list,
    // so a lost key cannot pass for a kept one.
    const std::vector<int> ints = {0, 1, -1, 1000000, INT_MAX, INT_MIN};
    // Values that a detour through decimal text or a careless comparison would change: negative
    // zero, the smallest denormal, the largest float and both infinities.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -1234.5f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // The explicit length 3 keeps the zero byte inside "a\0b"; built from the bare literal, the
    // string would end after "a". The quotes would break any SQL that the value was pasted into.
    const std::vector<std::string> strings = {
        "", "gold", "金币 100", std::string("a\0b", 3), std::string(100000, 'x'), "it's \"quoted\""};
    for (size_t i = 0; i < ints.size(); ++i)
        PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        PlayerPrefs::SetString("string" + std::to_string(i), strings[i]);
    // Kept out of the list because only being a NaN is asked of it, not a particular bit pattern.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetInt("", 42); // the empty key is a key like any other
    Reopen();

    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        const float read = PlayerPrefs::GetFloat("float" + std::to_string(i), 7.0f);
        EXPECT_TRUE(SameBits(read, floats[i])) << floats[i] << " read back as " << read;
    }
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("string" + std::to_string(i), "default"), strings[i]) << i;
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 7.0f)));
    EXPECT_EQ(PlayerPrefs::GetInt("", 0), 42);
}

// Getters do not convert: the text "5" is not parsed as an int, and the int 3 is not widened to
// 3.0f. A mismatch gives the caller's default, while HasKey still sees the key.
TEST_P(PlayerPrefsValues, GetOfAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetString("text", "5");
    PlayerPrefs::SetInt("number", 3);
    PlayerPrefs::SetFloat("real", 1.0f);
    // The first pass reads the values as set and reopens at its end, so the second pass makes the
    // same checks on what was loaded. This shows that the type is stored along with the value.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
        EXPECT_EQ(PlayerPrefs::GetInt("text", 7), 7);
        EXPECT_EQ(PlayerPrefs::GetFloat("text", 2.5f), 2.5f);
        EXPECT_EQ(PlayerPrefs::GetString("text", "d"), "5");
        EXPECT_EQ(PlayerPrefs::GetFloat("number", 2.5f), 2.5f);
        EXPECT_EQ(PlayerPrefs::GetString("number", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("real", 9), 9);
        EXPECT_EQ(PlayerPrefs::GetString("real", "d"), "d");
        EXPECT_TRUE(PlayerPrefs::HasKey("text"));
        EXPECT_TRUE(PlayerPrefs::HasKey("real"));
        Reopen();
    }
}

// A key has one value of one type. Each write must drop the former type too, or a getter of the
// old type would still find something.
TEST_P(PlayerPrefsValues, WritingAnotherTypeReplacesTheValue) {
    PlayerPrefs::SetString("key", "x");
    PlayerPrefs::SetInt("key", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("key"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("key", "d"), "d");
    PlayerPrefs::SetFloat("key", 2.0f);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("key"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("key", -1), -1);
    // This time the key already has a float row in the file, so the commit must replace both its
    // type and its value.
    PlayerPrefs::SetString("key", "back to text");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("key"), "back to text");
    EXPECT_EQ(PlayerPrefs::GetFloat("key", -1.0f), -1.0f);
}

// Without a second argument the defaults are 0, 0.0f and the empty string; with one, the caller's
// value comes back.
TEST_P(PlayerPrefsValues, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("none"));
    EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("none", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("none"), "");
    EXPECT_EQ(PlayerPrefs::GetString("none", "fallback"), "fallback");
}

TEST_P(PlayerPrefsValues, DeleteKeyRemovesOnlyThatKey) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "kept");
    PlayerPrefs::SetInt("c", 3);
    Reopen(); // the deletions below must reach rows already in the file
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("c");
    PlayerPrefs::SetInt("c", 30); // deleted and written again before any commit
    // Deleting an absent key is allowed and must not disturb the other pending changes.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "kept");
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 30);
}

TEST_P(PlayerPrefsValues, DeleteAllRemovesEveryKey) {
    for (int i = 0; i < 20; ++i)
        PlayerPrefs::SetInt("k" + std::to_string(i), i);
    // Puts the twenty keys into the file first, so the wipe has stored rows to remove and not just
    // unsaved values.
    Reopen();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("k0"));
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::SetInt("k5", 55); // an old key written anew after the wipe
    Reopen();
    for (int i = 0; i < 20; ++i) {
        if (i == 5) continue;
        EXPECT_FALSE(PlayerPrefs::HasKey("k" + std::to_string(i))) << i;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("k5"), 55);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    // Nothing is written after this wipe, so it must count as a pending change by itself;
    // otherwise "after" would be back after reopening.
    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("after"));
}

// The lambda names the runs Memory and File, which makes a failing backend readable in the test's
// name.
INSTANTIATE_TEST_SUITE_P(PlayerPrefs, PlayerPrefsValues, ::testing::Values(Store::Memory, Store::File),
                         [](const auto& info) { return info.param == Store::File ? "File" : "Memory"; });

// ---------------------------------------------------------------------------
// The file store's commits.

class PlayerPrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(PlayerPrefs::UseFile(file).ok);
    }
    void TearDown() override { PlayerPrefs::UseMemory(); }

    TempDir dir;
    std::string file = dir / "save.db";
    LogCapture log;
};

// The second is counted from the first Tick that sees an unsaved change, and later changes do not
// restart it. The 6 is seen at 11.2 and the 7 at 11.7, yet both are due at 12.2, where 7 is
// written and 6 never reaches the file.
TEST_F(PlayerPrefsFile, TickCommitsChangesOnceTheyAreASecondOld) {
    Peek peek(file);
    // Frames at the given real times; the change is made just before the first.
    struct Frame {
        double time;
        const char* write; // value written before this frame, or null
        const char* onDisk;
    };
    // A null in onDisk means that the key has no row yet, which holds until the first commit at
    // 11.0.
    const Frame frames[] = {
        {10.0, "5", nullptr}, {10.5, nullptr, nullptr}, {10.99, nullptr, nullptr}, {11.0, nullptr, "5"},
        {11.2, "6", "5"},     {11.7, "7", "5"},         {12.1, nullptr, "5"},      {12.2, nullptr, "7"},
        {30.0, nullptr, "7"}, // nothing pending: nothing to do
        {40.0, "8", "7"},     {40.9, nullptr, "7"},     {41.0, nullptr, "8"},
    };
    for (const Frame& frame : frames) {
        if (frame.write) PlayerPrefs::SetInt("gold", std::stoi(frame.write));
        PlayerPrefs::Tick(frame.time);
        EXPECT_EQ(peek.Value("gold"), frame.onDisk ? std::optional<std::string>(frame.onDisk) : std::nullopt)
            << "at " << frame.time;
    }
}

TEST_F(PlayerPrefsFile, TickWithNothingPendingDoesNotWrite) {
    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::Save();
    Peek peek(file);
    // Read after Save(), so that commit is already counted and only later ones can change the
    // number.
    const std::string version = peek.DataVersion();
    // Covers 30 seconds of ticks, far more than the one-second wait. Setting the same 5 again at
    // frames 0, 50 and so on must not start that wait.
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 50 == 0) PlayerPrefs::SetInt("gold", 5); // rewriting the same value writes nothing
        PlayerPrefs::Tick(frame * 0.1);
    }
    EXPECT_EQ(peek.DataVersion(), version);
    // The counter-check: a real change moves the number, so the equality above was not met merely
    // because the number never changes. Tick at 100 starts the wait and Tick at 101 commits.
    PlayerPrefs::SetInt("gold", 6);
    PlayerPrefs::Tick(100.0);
    PlayerPrefs::Tick(101.0);
    EXPECT_NE(peek.DataVersion(), version);
}

TEST_F(PlayerPrefsFile, SaveAndCloseCommitAtOnce) {
    Peek peek(file);
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::Save();
    EXPECT_EQ(peek.Value("saved"), "1");
    PlayerPrefs::SetString("closed", "yes");
    // The row is in the file since Save(), so Close() has both a new row and a deletion to commit.
    PlayerPrefs::DeleteKey("saved");
    PlayerPrefs::Close();
    EXPECT_EQ(peek.Value("closed"), "yes");
    EXPECT_EQ(peek.Value("saved"), std::nullopt);
    // Closed means memory: the file's values are no longer visible or written.
    EXPECT_FALSE(PlayerPrefs::HasKey("closed"));
    PlayerPrefs::SetInt("memory only", 1);
    PlayerPrefs::Save();
    EXPECT_EQ(peek.Value("memory only"), std::nullopt);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(PlayerPrefsFile, FailedCommitIsLoggedAndRetriedLater) {
    PlayerPrefs::SetInt("gold", 1);
    PlayerPrefs::Save();
    Peek other(file);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, not at the first write, so every commit
    // of the store fails until the ROLLBACK.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE")); // another writer holds the file

    // The order matters: the wipe comes after gold 2 and name, and gold 3 after the wipe. When the
    // commit at last goes through, the file must hold gold 3 and no name.
    PlayerPrefs::SetInt("gold", 2);
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("gold", 3);
    PlayerPrefs::Save();
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("Could not save to " + file));
    // Every further try fails the same way and is not logged again.
    for (double t = 0.0; t < 5.0; t += 0.25)
        PlayerPrefs::Tick(t);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 3); // memory is unaffected

    ASSERT_TRUE(other.Exec("ROLLBACK"));
    // Still the value saved before the lock: the failed tries left nothing half written.
    EXPECT_EQ(other.Value("gold"), "1");
    PlayerPrefs::Tick(4.9);
    EXPECT_EQ(other.Value("gold"), "1"); // a second after the last failed try (at 4.0)
    PlayerPrefs::Tick(5.0);
    EXPECT_EQ(other.Value("gold"), "3");
    EXPECT_EQ(other.Value("name"), std::nullopt); // the pending wipe went through too
    EXPECT_TRUE(log.Contains("saving works again"));
}

TEST_F(PlayerPrefsFile, RowsItCannotReadAreSkippedAndKept) {
    PlayerPrefs::SetInt("good", 1);
    // Commits "good" and lets go of the file before the odd rows are put in from outside.
    PlayerPrefs::Close();
    {
        Peek peek(file);
        // Four rows that cannot be loaded: type 9 is unknown, type 1 is an int but one row holds
        // text and another 1099511627776 (2 to the 40th, beyond 32 bits), and the type 3 row holds
        // NULL.
        ASSERT_TRUE(peek.Exec("INSERT INTO prefs VALUES('unknown type', 9, 1), ('text as int', 1, 'x'), "
                              "('too big', 1, 1099511627776), ('null text', 3, NULL)"));
    }
    // Drops earlier messages, so the ones matched below come from this open.
    log.Clear();
    const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(file);
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.recovered);
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    for (const char* key : {"unknown type", "text as int", "too big", "null text"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << key;
    }
    // A commit after the partial load must touch its own row only and not rewrite the table from
    // what was loaded.
    PlayerPrefs::SetInt("good", 2);
    PlayerPrefs::Close();
    Peek peek(file);
    // One good row and the four skipped ones. Values the game cannot read are not lost by playing
    // on.
    EXPECT_EQ(peek.Text("SELECT count(*) FROM prefs"), "5");
}

TEST_F(PlayerPrefsFile, CreatesMissingFolders) {
    const std::string nested = dir / "a/b/c/save.db";
    // Called while the store from SetUp is still open: UseFile() may move straight from one file
    // to another.
    const PlayerPrefs::OpenResult result = PlayerPrefs::UseFile(nested);
    EXPECT_TRUE(result.ok);
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Close();
    EXPECT_TRUE(fs::is_regular_file(nested));
    // The temporary Peek lives until the end of the statement, long enough for the query.
    EXPECT_EQ(Peek(nested).Value("x"), "1");
}

} // namespace
