#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameState.h"
#include "game/save/LocalSave.h"
#include "game/save/SaveValues.h"

#include <cmath>

namespace {
class SaveDataTest : public EngineTest {
protected:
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
    for (auto [value, text] : {Case{1.234567890123456789e17, "1.23456789012346E+17"}, {1e15, "1E+15"},
                               {999999999999999.0, "999999999999999"}, {0.000015, "1.5E-05"}, {12.5, "12.5"},
                               {0.0001, "0.0001"}}) {
        SaveDoubleData d("dbl", 0.0);
        d.SetValue(value);
        Flush();
        EXPECT_EQ(PlayerPrefs::GetString("dbl"), text) << value;
    }
    SaveDoubleData back("dbl-back", 0.0);
    PlayerPrefs::SetString("dbl-back2", "1.23456789012346E+17");
    SaveDoubleData read("dbl-back2", 0.0);
    EXPECT_EQ(read.Data(), 1.23456789012346e17);

    SaveLongData l("long", 0);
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
    SaveBoolData b("flag", true);
    EXPECT_FALSE(b.Data());
}

TEST_F(SaveDataTest, DamagedTextsReadTheDefaultWithAWarning) {
    LogCapture capture;
    PlayerPrefs::SetString("gold", "12abc");
    PlayerPrefs::SetString("when", "yesterday");
    PlayerPrefs::SetString("state", "Sleeping");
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
    Flush(); // the registry no longer holds it
}
