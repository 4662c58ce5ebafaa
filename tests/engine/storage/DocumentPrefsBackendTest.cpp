// The web page's store: the table as one JSON document in a document store
// (the browser's local storage), with a fake store that can be full, refuse
// to work, or hold a document that is not a saved game.
#include "engine/core/Log.h"
#include "engine/storage/DocumentPrefsBackend.h"
#include "engine/storage/MemoryPrefsBackend.h"
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Kept outside FakeStore so that it outlives each one: a test that opens a second backend on the
// same Documents finds what the first one wrote, as a reloaded page would.
struct Documents {
    std::map<std::string, std::string> texts;
    bool available = true;
    bool full = false;
    // Counts completed writes only; one refused because the store is full returns before the
    // count.
    int writes = 0;
};

class FakeStore final : public IDocumentStore {
public:
    explicit FakeStore(Documents& documents) : d_(documents) {}
    bool Available() const override { return d_.available; }
    // A missing name gives nullopt, which the backend can tell apart from a document that exists
    // but is empty.
    std::optional<std::string> Read(const std::string& name) const override {
        auto it = d_.texts.find(name);
        if (it == d_.texts.end()) return std::nullopt;
        return it->second;
    }
    // A refused write fills error and leaves the earlier text under that name as it was.
    bool Write(const std::string& name, const std::string& text, std::string& error) override {
        if (d_.full) {
            error = "the storage is full";
            return false;
        }
        ++d_.writes;
        d_.texts[name] = text;
        return true;
    }
    std::string Describe() const override { return "the test's storage"; }

private:
    Documents& d_;
};

class DocumentPrefsTest : public ::testing::Test {
protected:
    Documents documents;
    std::vector<std::string> errors, warnings;

    // The sink sorts messages by type, so tests can count errors apart from warnings; other types
    // are dropped.
    void SetUp() override {
        Debug::SetSink([this](LogType type, std::string_view text) {
            if (type == LogType::Error) errors.emplace_back(text);
            if (type == LogType::Warning) warnings.emplace_back(text);
        });
    }
    // The backend's FakeStore refers to documents, so it is replaced while the fixture still
    // exists. The sink captures this and must not outlive the fixture either.
    void TearDown() override {
        PlayerPrefs::UseMemory();
        Debug::ResetSink();
    }
    // Each call builds a new FakeStore over the same documents and opens the name "save", so a
    // second call within a test stands for loading the page again.
    PlayerPrefs::OpenResult Open() {
        PlayerPrefs::OpenResult result;
        PlayerPrefs::UseBackend(DocumentPrefsBackend::Open(std::make_unique<FakeStore>(documents), "save", result));
        return result;
    }
};

// Compares bits because == takes -0.0f and 0.0f as equal and would hide a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(DocumentPrefsTest, EveryTypeComesBackAsItWasWritten) {
    ASSERT_TRUE(Open().ok);
    struct FloatCase {
        const char* key;
        float value;
    };
    // Values that a careless trip through decimal text would change: 0.1f and a third have no
    // exact short decimal, 1e-45f becomes the smallest subnormal, and 3.4028235e38f is the largest
    // finite float.
    const FloatCase floats[] = {{"tenth", 0.1f}, {"minusZero", -0.0f}, {"huge", 3.4028235e38f},
                                {"tiny", 1e-45f}, {"third", 1.0f / 3.0f}};
    for (auto [key, value] : floats)
        PlayerPrefs::SetFloat(key, value);
    PlayerPrefs::SetInt("WorldInfo_wave", 123);
    PlayerPrefs::SetInt("lowest", INT32_MIN);
    // Looks like a number but has to come back as the same characters, not as a reformatted float.
    PlayerPrefs::SetString("Player_Gold_World_1", "1.23456789012346E+17");
    // Covers what JSON has to escape: quotes, a backslash followed by the letter n, a real newline
    // and a tab, with text outside ASCII after them.
    PlayerPrefs::SetString("quoted", "say \"hi\"\\n\n\t中文");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Save();
    // Ten values were set, yet Save puts them all into one document with one write.
    ASSERT_EQ(documents.writes, 1);

    ASSERT_TRUE(Open().ok); // a new page on the same storage
    for (auto [key, value] : floats) {
        ASSERT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // The default 99.0f equals none of the cases, so a key that fell back to it cannot pass.
        EXPECT_TRUE(SameBits(PlayerPrefs::GetFloat(key, 99.0f), value)) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("WorldInfo_wave"), 123);
    EXPECT_EQ(PlayerPrefs::GetInt("lowest"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetString("Player_Gold_World_1"), "1.23456789012346E+17");
    EXPECT_EQ(PlayerPrefs::GetString("quoted"), "say \"hi\"\\n\n\t中文");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // Typed as stored: an integer is no float.
    EXPECT_EQ(PlayerPrefs::GetFloat("WorldInfo_wave", -1.0f), -1.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DocumentPrefsTest, ChangesReachTheStorageASecondLaterOrOnSave) {
    ASSERT_TRUE(Open().ok);
    PlayerPrefs::Tick(10.0);
    EXPECT_EQ(documents.writes, 0) << "nothing changed, nothing written";
    // The wait starts at the first tick that sees the change, 10.0, and the second change does not
    // restart it: 10.9 is too early and 11.0 writes both.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Tick(10.0);
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Tick(10.9);
    EXPECT_EQ(documents.writes, 0) << "a change waits a second";
    PlayerPrefs::Tick(11.0);
    EXPECT_EQ(documents.writes, 1);
    PlayerPrefs::Tick(15.0);
    EXPECT_EQ(documents.writes, 1) << "written once";
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::Save();
    EXPECT_EQ(documents.writes, 2) << "Save writes at once";
    // Each value is stored as a pair of type number and value, 3 being a string. The deleted "a"
    // leaves no trace.
    EXPECT_EQ(documents.texts["save"], R"({"format":1,"values":{"b":[3,"x"]}})");
    PlayerPrefs::DeleteAll();
    // No Save comes between DeleteAll and Close, so the empty table can only have been written by
    // Close.
    PlayerPrefs::Close(); // closing commits
    EXPECT_EQ(documents.texts["save"], R"({"format":1,"values":{}})");
}

TEST_F(DocumentPrefsTest, AFullStorageSaysSoOnceKeepsTheGameAndTriesAgain) {
    ASSERT_TRUE(Open().ok);
    documents.full = true;
    PlayerPrefs::SetInt("WorldInfo_wave", 7);
    // Twenty ticks from 0 to 4.75 seconds leave room for several failed tries, so an error logged
    // on each of them would show in the count.
    for (double t = 0; t < 5.0; t += 0.25)
        PlayerPrefs::Tick(t);
    ASSERT_EQ(errors.size(), 1u) << "the same failure is said once";
    EXPECT_NE(errors[0].find("the storage is full"), std::string::npos) << errors[0];
    EXPECT_EQ(PlayerPrefs::GetInt("WorldInfo_wave"), 7) << "the game goes on in memory";
    EXPECT_EQ(documents.writes, 0);

    documents.full = false;
    // Nothing is set after the storage frees up: this write can only come from the change still
    // held since the failures.
    PlayerPrefs::Tick(6.0);
    EXPECT_EQ(documents.writes, 1) << "tried again and saved";
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("saving works again"), std::string::npos);
    // Opening again reads the value from the document, which memory alone could not prove.
    ASSERT_TRUE(Open().ok);
    EXPECT_EQ(PlayerPrefs::GetInt("WorldInfo_wave"), 7);
}

TEST_F(DocumentPrefsTest, ABackupIsALabelledCopyThatReadsBackAsTheStore) {
    ASSERT_TRUE(Open().ok);
    PlayerPrefs::SetInt("WorldInfo_wave", 12);
    PlayerPrefs::SetString("Player_Gold_World_0", "1500");
    std::string error;
    // Returns the name of the copy, the store's name, a dot and the label. No Save was called, so
    // Backup itself has to commit the pending values.
    EXPECT_EQ(PlayerPrefs::Backup("before-import", error), "save.before-import") << error;
    ASSERT_EQ(documents.texts.count("save"), 1u) << "the store itself is committed first";
    EXPECT_EQ(documents.texts["save.before-import"], documents.texts["save"]);

    // The copy is a store of its own: opened, it holds what was backed up.
    PlayerPrefs::SetInt("WorldInfo_wave", 13);
    PlayerPrefs::OpenResult copied;
    PlayerPrefs::UseBackend(
        DocumentPrefsBackend::Open(std::make_unique<FakeStore>(documents), "save.before-import", copied));
    // Still 12 although the store was set to 13 after the backup: the copy does not follow the
    // store.
    EXPECT_EQ(PlayerPrefs::GetInt("WorldInfo_wave"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("Player_Gold_World_0"), "1500");

    ASSERT_TRUE(Open().ok);
    documents.full = true;
    // Failure is an empty name, with the reason in error.
    EXPECT_EQ(PlayerPrefs::Backup("before-import", error), "");
    EXPECT_NE(error.find("full"), std::string::npos) << error;
}

TEST_F(DocumentPrefsTest, AnUnavailableStorageKeepsTheGameInMemory) {
    documents.available = false;
    // Even when opening fails there is a working backend, so the calls below need no check of ok.
    PlayerPrefs::OpenResult result = Open();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("kept in memory only"), std::string::npos) << result.message;
    PlayerPrefs::SetInt("a", 5);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    EXPECT_TRUE(documents.texts.empty());
}

TEST_F(DocumentPrefsTest, AnUnreadableDocumentIsKeptAsideAndANewGameStarts) {
    struct Case {
        const char* text;
        // A part of the message expected for this text.
        const char* why;
    };
    // "[1, 2]" parses as JSON but is no object, so it is reported like text that does not parse at
    // all.
    for (auto [text, why] : {Case{"not json {", "not a JSON object"},
                             {"[1, 2]", "not a JSON object"},
                             {R"({"format": 2, "values": {}})", "unknown format"},
                             {R"({"format": 1})", "no \"values\" object"}}) {
        // Without this the "save.broken-2" of the previous case would still be there and the
        // expected number would be wrong.
        documents.texts.clear();
        documents.texts["save"] = text;
        // Takes the first number, so the document must go to "save.broken-2" and not overwrite
        // this one.
        documents.texts["save.broken-1"] = "an older broken one";
        PlayerPrefs::OpenResult result = Open();
        EXPECT_TRUE(result.ok) << text;
        // Both flags are set: the store can be used, but it started over.
        EXPECT_TRUE(result.recovered) << text;
        EXPECT_NE(result.message.find(why), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("save.broken-2"), std::string::npos) << result.message;
        EXPECT_EQ(documents.texts["save.broken-2"], text) << "never thrown away";
        EXPECT_EQ(documents.texts["save.broken-1"], "an older broken one");
        EXPECT_FALSE(PlayerPrefs::HasKey("format"));
        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Save();
        EXPECT_EQ(documents.texts["save"], R"({"format":1,"values":{"fresh":[1,1]}})");
    }
}

TEST_F(DocumentPrefsTest, EntriesOfAWrongShapeAreSkippedByName) {
    // One fault each: 4294967296 is 2 to the power 32 and does not fit an int32, floats are stored
    // as text so a bare 1.5 is refused, and "1.5x" has characters left after the number.
    documents.texts["save"] = R"({"format": 1, "values": {
        "good": [1, 3], "text": [3, "fine"],
        "tooBig": [1, 4294967296], "floatNotText": [2, 1.5], "badFloat": [2, "1.5x"],
        "unknownType": [9, 1], "notAPair": [1], "intAsText": [1, "3"]}})";
    PlayerPrefs::OpenResult result = Open();
    EXPECT_TRUE(result.ok);
    // Bad entries cost only themselves; the document is not set aside for them.
    EXPECT_FALSE(result.recovered);
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "fine");
    for (const char* key : {"tooBig", "floatNotText", "badFloat", "unknownType", "notAPair", "intAsText"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        // Any warning may name the key. The quotes in the search keep a key from matching inside a
        // longer word.
        bool named = false;
        for (const std::string& w : warnings)
            named |= w.find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_TRUE(named) << key << " is named in a warning";
    }
}

} // namespace
