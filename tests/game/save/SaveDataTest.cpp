/*
 * Checks how typed values travel between memory and PlayerPrefs. A value reads its key in its
 * constructor, or takes its default; SetValue changes memory, raises the value's event if it has
 * one and marks it dirty in isNeedSave. The LocalSave update, called here through Flush(), writes
 * the dirty values, and a destructor writes a change still pending. Stored entries that are
 * damaged, of another type or out of range are replaced by an accepted value, and the tests that
 * declare a range also find the original under a "repaired:" key.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameState.h"
#include "game/save/LocalSave.h"
#include "game/save/SaveValues.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {
// Joins the captured messages so that one find() searches them all and a failing check can print
// them.
std::string AllText(const LogCapture& capture) {
    std::string text;
    for (const auto& entry : capture.entries()) text += entry.text + "\n";
    return text;
}

class SaveDataTest : public EngineTest {
protected:
    // Calls the update directly, so the test picks the moment of writing and no frame has to run.
    void Flush() { LocalSave::Instance()->OnUpdate(); }
};
} // namespace

TEST_F(SaveDataTest, FreshStoreGivesDefaultsAndWritesNothing) {
    SaveIntData i("i", 7);
    SaveDoubleData d("d", 2.5);
    SaveBoolData b("b", true);
    EXPECT_EQ(i.Data(), 7);
    EXPECT_EQ(d.Data(), 2.5);
    EXPECT_TRUE(b.Data());
    // Taking a default for a missing key does not mark the value dirty, so there is nothing to
    // write.
    Flush();
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));
}

TEST_F(SaveDataTest, SameValueDoesNothingAndTwoChangesWriteOnce) {
    int events = 0;
    int key = 0;
    EventManager::Instance()->RegisterEvent<std::string, double, double>(
        EventEnum::GoldChange, &key, [&](std::string k, double now, double before) {
            ++events;
            EXPECT_EQ(k, "gold");
            // Holds for both changes, 10 to 15 and 15 to 20, because the event carries the value
            // just before each change. Measured from the stored or default value, the second
            // difference would be 10.
            EXPECT_EQ(now - before, 5.0);
        });
    SaveDoubleData gold("gold", 10.0, EventEnum::GoldChange);
    gold.SetValue(10.0);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(gold.isNeedSave);
    gold.SetValue(15.0);
    gold.SetValue(20.0);
    EXPECT_EQ(events, 2);
    Flush();
    EXPECT_EQ(PlayerPrefs::GetString("gold"), "20");
    EXPECT_FALSE(gold.isNeedSave);
}

TEST_F(SaveDataTest, Encodings) {
    struct Case {
        double value;
        const char* text;
    };
    // Doubles are written with at most 15 significant digits, so ...123456789 is rounded to
    // ...12346. The exponent form starts at 1E+15 and below 0.0001, and its exponent has a sign
    // and at least two digits.
    for (auto [value, text] : {Case{1.234567890123456789e17, "1.23456789012346E+17"}, {1e15, "1E+15"},
                               {999999999999999.0, "999999999999999"}, {0.000015, "1.5E-05"}, {12.5, "12.5"},
                               {0.0001, "0.0001"}}) {
        // Every round uses the same key, so from the second on the constructor loads the previous
        // round's text and not 0.0. Neighbouring cases must therefore differ, or SetValue would
        // see no change and write nothing.
        SaveDoubleData d("dbl", 0.0);
        d.SetValue(value);
        Flush();
        EXPECT_EQ(PlayerPrefs::GetString("dbl"), text) << value;
    }
    SaveDoubleData back("dbl-back", 0.0);
    // Stored before the value is built, because the constructor is what reads the key.
    PlayerPrefs::SetString("dbl-back2", "1.23456789012346E+17");
    SaveDoubleData read("dbl-back2", 0.0);
    EXPECT_EQ(read.Data(), 1.23456789012346e17);

    SaveLongData l("long", 0);
    // A long is written as plain digits, where the double format above would give -6.38E+17.
    // Below, the bool is stored as the integer 1 and the enum as its name.
    l.SetValue(-638000000000000000LL);
    SaveBoolData b("bool", false);
    b.SetValue(true);
    SaveEnumData<GameState> e("enum", GameState::None);
    e.SetValue(GameState::Battle);
    Flush();
    EXPECT_EQ(PlayerPrefs::GetString("long"), "-638000000000000000");
    EXPECT_EQ(PlayerPrefs::GetInt("bool"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("enum"), "Battle");
}

TEST_F(SaveDataTest, BoolReadsTrueOnlyForOne) {
    PlayerPrefs::SetInt("flag", 2);
    // The default is true, so the false can only come from the stored 2 and not from falling back.
    SaveBoolData b("flag", true);
    EXPECT_FALSE(b.Data());
}

TEST_F(SaveDataTest, DamagedTextsReadTheDefaultWithAWarning) {
    LogCapture capture;
    PlayerPrefs::SetString("gold", "12abc");
    PlayerPrefs::SetString("when", "yesterday");
    PlayerPrefs::SetString("state", "Sleeping");
    // The whole text has to parse: "12abc" gives the default 3 and not 12. The defaults differ
    // from zero, so a failed parse that left 0 behind would show.
    SaveDoubleData gold("gold", 3.0);
    SaveLongData when("when", 42);
    SaveEnumData<GameState> state("state", GameState::Main);
    EXPECT_EQ(gold.Data(), 3.0);
    EXPECT_EQ(when.Data(), 42);
    EXPECT_EQ(state.Data(), GameState::Main);
    EXPECT_TRUE(capture.Contains("[gold]:"));
    EXPECT_TRUE(capture.Contains("[when]:"));
    EXPECT_TRUE(capture.Contains("[state]:枚举转换发送错误 stringValue:Sleeping"));
}

TEST_F(SaveDataTest, ResetAllDataReloadsDefaultsButDirtyValuesWriteBack) {
    SaveIntData a("a", 1);
    SaveIntData b("b", 1);
    a.SetValue(5);
    Flush();
    b.SetValue(9); // dirty at the reset
    // The reset empties the store and reloads both values but leaves isNeedSave as it was. a was
    // flushed and is clean, so its key stays gone; b is still dirty, so the next Flush() writes
    // its reloaded 1, not 9.
    LocalSave::Instance()->ResetAllData();
    EXPECT_EQ(a.Data(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Flush();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 1); // writes its (reloaded) in-memory value
}

TEST_F(SaveDataTest, ValueDestroyedWhileDirtyKeepsItsChange) {
    {
        SaveIntData temp("temp", 0);
        temp.SetValue(3);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("temp"), 3);
    // The destructor has to take the value out of the registry as well as write it, or this update
    // would reach a destroyed object.
    Flush(); // the registry no longer holds it
}

// What a hand, another program or an old bug can leave in the store.
TEST_F(SaveDataTest, StoredValuesOutsideTheirRangeOrOfAnotherTypeAreRepairedAndKeptAside) {
    struct Case {
        const char* what;
        PrefsValue stored;
        int expected;
        // Also true when the number survives but its type does not: 7.0f reads as 7, yet the entry
        // has to be replaced by an int.
        bool repaired;
    };
    const SaveRange<int> seat{0, 20};
    // Numbers outside the range go to the nearer end: 25 becomes 20 and -3 becomes 0. A whole
    // float or a number in text is converted first and then limited, so "99999999999" gives 20
    // although it does not fit an int. What yields no whole number, such as 7.5f, NaN or "twelve",
    // takes the default 0.
    const Case ints[] = {
        {"in range", 5, 5, false},
        {"above", 25, 20, true},
        {"negative", -3, 0, true},
        {"INT_MAX", std::numeric_limits<int32_t>::max(), 20, true},
        {"a whole float", 7.0f, 7, true},
        {"a fractional float", 7.5f, 0, true},
        {"a NaN float", std::numeric_limits<float>::quiet_NaN(), 0, true},
        {"a number in text", std::string("12"), 12, true},
        {"a large number in text", std::string("99999999999"), 20, true},
        {"text", std::string("twelve"), 0, true},
    };
    for (const Case& c : ints) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        // A "repaired:seat" left by an earlier round would push the next original to a numbered
        // key. The repairs list lives in the LocalSave singleton and not in the store, so it is
        // cleared separately.
        PlayerPrefs::DeleteAll();
        LocalSave::Instance()->repairs.clear();
        PlayerPrefs::SetValue("seat", c.stored);
        SaveIntData value("seat", 0, seat);
        EXPECT_EQ(value.Data(), c.expected);
        // A repair marks the value dirty, which is how the next flush comes to replace the bad
        // entry.
        EXPECT_EQ(value.isNeedSave, c.repaired);
        if (!c.repaired) {
            EXPECT_EQ(capture.Count(LogType::Warning), 0);
            EXPECT_FALSE(PlayerPrefs::HasKey("repaired:seat"));
            continue;
        }
        EXPECT_EQ(capture.Count(LogType::Warning), 1);
        const std::string said = AllText(capture);
        EXPECT_NE(said.find("[seat]:"), std::string::npos) << said;
        EXPECT_NE(said.find(LocalSave::Describe(c.stored)), std::string::npos) << said;
        EXPECT_NE(said.find("repaired to " + std::to_string(c.expected)), std::string::npos) << said;
        const std::optional<PrefsValue> kept = PlayerPrefs::GetValue("repaired:seat");
        ASSERT_TRUE(kept);
        EXPECT_EQ(LocalSave::Describe(*kept), LocalSave::Describe(c.stored)) << "the stored row is kept";
        // Comparing the index checks the stored type too: "12" must be kept as text and not as the
        // integer 12.
        EXPECT_EQ(kept->index(), c.stored.index());
        ASSERT_EQ(LocalSave::Instance()->repairs.size(), 1u);
        EXPECT_EQ(LocalSave::Instance()->repairs[0].key, "seat");
        Flush();
        EXPECT_EQ(PlayerPrefs::GetValue("seat"), PrefsValue(c.expected)) << "the repair is written back";
    }

    struct GoldCase {
        const char* what;
        PrefsValue stored;
        double expected;
        bool repaired;
    };
    const double max = std::numeric_limits<double>::max();
    // Infinity is above the range and is limited to max, while NaN lies on neither side and takes
    // the default. The entries 407 and 2.5f keep their number but count as repaired, since a
    // double is stored as text.
    const GoldCase golds[] = {
        {"in range", std::string("407.5"), 407.5, false},
        {"NaN", std::string("NaN"), 0.0, true},
        {"Infinity", std::string("Infinity"), max, true},
        {"negative", std::string("-18510"), 0.0, true},
        {"an integer entry", 407, 407.0, true},
        {"a float entry", 2.5f, 2.5, true},
        {"a NaN float entry", std::numeric_limits<float>::quiet_NaN(), 0.0, true},
        {"text", std::string("12abc"), 0.0, true},
    };
    for (const GoldCase& c : golds) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetValue("gold", c.stored);
        SaveDoubleData gold("gold", 0.0, EventEnum::GoldChange, SaveRange<double>{0.0, max});
        EXPECT_EQ(gold.Data(), c.expected);
        EXPECT_EQ(capture.Count(LogType::Warning), c.repaired ? 1 : 0) << AllText(capture);
        EXPECT_EQ(PlayerPrefs::HasKey("repaired:gold"), c.repaired);
    }
}

TEST_F(SaveDataTest, FloatingPointValuesStayFiniteWithoutADeclaredRange) {
    PlayerPrefs::SetFloat("f", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("d", "NaN");
    SaveFloatData f("f", 1.0f);
    SaveDoubleData d("d", 2.0);
    // Even without a range infinity is limited to the largest finite float, while the NaN below
    // gives the default 2.0.
    EXPECT_EQ(f.Data(), std::numeric_limits<float>::max());
    EXPECT_EQ(d.Data(), 2.0);
}

TEST_F(SaveDataTest, ARepairedKeyKeepsEveryOriginalItFinds) {
    PlayerPrefs::SetInt("wave", -1);
    { SaveIntData wave("wave", 1, SaveRange<int>{1, 100}); }
    // The value lived only inside the braces: its constructor raised -1 to 1 and its destructor
    // wrote that without a Flush().
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 1);
    PlayerPrefs::SetInt("wave", 500);
    { SaveIntData wave("wave", 1, SaveRange<int>{1, 100}); }
    EXPECT_EQ(PlayerPrefs::GetInt("repaired:wave"), -1);
    // The second original gets a numbered key, so the -1 kept first is not overwritten.
    EXPECT_EQ(PlayerPrefs::GetInt("repaired:wave:2"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 100);
}
