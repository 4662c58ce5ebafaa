// The settings window's EXPORT and IMPORT on a real save file: the code
// shown and copied, the codes refused, the question before anything is
// replaced, and the import itself: a backup of what it replaces, the game
// started again on the imported values, and nothing the old game held in
// memory written over them.
#include "GameUITest.h"

#include "engine/platform/Clipboard.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/save/LocalSave.h"
#include "game/ui/UISaveCode.h"
#include "game/ui/UISetting.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/HeroInfo.h"
#include "game/world/LevelInfo.h"
#include "game/world/WorldManager.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <variant>

namespace fs = std::filesystem;

namespace {

class UISaveCodeTest : public UIAssetsTest {
protected:
    TempDir temp{"bulwark-savecode"};
    const std::string save = temp.path() + "/save.db";

    void SetUp() override {
        UIAssetsTest::SetUp();
        ASSERT_TRUE(PlayerPrefs::UseFile(save).ok);
        GameBoot::CreateFirstScene();
        ToBattle();
    }
    void ToBattle() {
        for (int i = 0; i < 120 && GameStateMgr::Instance()->CurState() != GameState::Battle; ++i)
            Step();
        Step(2);
        ASSERT_EQ(GameStateMgr::Instance()->CurState(), GameState::Battle);
    }
    static ClientInfo* Client() { return WorldManager::Instance()->ClientInfo(); }

    // Presses a button of the settings window, opened from the gear.
    void Press(const std::string& button) {
        UI::Instance()->ShowForm<UISetting>();
        Step();
        UI::Instance()->GetForm<UISetting>()->OnClick(button);
        Step();
    }
    UISaveCode* Window() { return UI::Instance()->GetForm<UISaveCode>(false); }
    std::string Shown(const char* path) {
        Node* n = Node::FindInScene("UISaveCode")->Find(path);
        return n ? n->GetComponent<Text>()->text : std::string("(no node)");
    }
    bool ShownNow() { return UI::Instance()->IsShown<UISaveCode>(); }
    int BeforeImportBackups() {
        int n = 0;
        if (fs::exists(temp.path() + "/backups"))
            for (const auto& entry : fs::directory_iterator(temp.path() + "/backups"))
                n += entry.path().string().ends_with("-before-import.db");
        return n;
    }
    // A code of this save with some values changed.
    static std::string CodeWith(const SaveCode::Rows& changes) {
        SaveCode::Rows rows = PlayerPrefs::All();
        for (const auto& [key, value] : changes) {
            bool found = false;
            for (auto& [k, v] : rows)
                if (k == key) v = value, found = true;
            if (!found) rows.emplace_back(key, value);
        }
        return SaveCode::Encode(rows);
    }
};

// The same on a store in memory, which keeps no backups.
class UISaveCodeInMemoryTest : public BattleUITest {};

} // namespace

TEST_F(UISaveCodeTest, ExportShowsAndCopiesTheCodeOfTheSaveAsItIsThisFrame) {
    Client()->AddGold(407.0); // changed this frame: not yet in the store
    Press("btn_export");
    ASSERT_TRUE(ShownNow());
    const std::string code = Shown("Panel/Box/lb_text");
    EXPECT_EQ(code.rfind("BW1.", 0), 0u) << code;
    EXPECT_EQ(Clipboard::GetText(), code);
    const SaveCode::Decoded decoded = SaveCode::Decode(code);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    bool hasGold = false;
    for (const auto& [key, value] : decoded.rows)
        if (key == "Player_Gold_World_0") hasGold = std::get<std::string>(value) == "407";
    EXPECT_TRUE(hasGold) << "the gold earned this frame is in the code";
    EXPECT_FALSE(Window()->Asking());
}

TEST_F(UISaveCodeTest, ACodeThatCannotBeImportedIsRefusedWithItsReasonAndNothingChanges) {
    const std::string good = CodeWith({{"WorldInfo_wave", 57}});
    std::string damaged = good;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string clipboard;
        const char* says;
    };
    for (const Case& c : {Case{"", "holds no save code"},
                          {"  \n", "holds no save code"},
                          {"a shopping list", "not a Bulwark save code"},
                          {damaged, "damaged"},
                          {good.substr(0, good.size() - 12), "damaged"},
                          {"BW7" + good.substr(3), "newer version"}}) {
        SCOPED_TRACE(c.clipboard);
        // The store as far as an import would change it (the game stamps the time as it plays).
        auto stored = [] {
            LocalSave::Instance()->OnUpdate();
            SaveCode::Rows rows = PlayerPrefs::All();
            std::erase_if(rows, [](const auto& row) { return row.first == "SaveLastLoginTime"; });
            return rows;
        };
        const SaveCode::Rows before = stored();
        Clipboard::SetText(c.clipboard);
        Press("btn_import");
        ASSERT_TRUE(ShownNow());
        EXPECT_NE(Shown("Panel/Box/lb_text").find(c.says), std::string::npos) << Shown("Panel/Box/lb_text");
        EXPECT_FALSE(Window()->Asking());
        EXPECT_FALSE(Node::FindInScene("UISaveCode")->Find("Panel/btn_cancel")->activeSelf());
        Window()->OnClick("btn_ok");
        Step(30);
        EXPECT_FALSE(ShownNow());
        EXPECT_EQ(WorldManager::Instance()->CurrentWave(), 1);
        EXPECT_EQ(stored(), before);
    }
    EXPECT_EQ(BeforeImportBackups(), 0);
}

TEST_F(UISaveCodeTest, ImportAsksFirstThenReplacesTheSaveKeepsABackupAndPlaysTheImportedGame) {
    const std::string code = CodeWith({{"WorldInfo_wave", 57},
                                       {"Player_Gold_World_0", std::string("12345")},
                                       {"HeroInfo_2_unlock", 1},
                                       {"HeroInfo_2_level", 4},
                                       {"LimitComplex_PosInfo_3_posItemLevel", 99}});
    Clipboard::SetText(code);
    Press("btn_import");
    ASSERT_TRUE(Window()->Asking());
    const std::string asked = Shown("Panel/Box/lb_text");
    EXPECT_NE(asked.find("wave 57, 12.34K gold"), std::string::npos) << asked;
    EXPECT_NE(asked.find("2 (level 4)"), std::string::npos) << asked;
    EXPECT_NE(asked.find("It replaces this save:\nwave 1"), std::string::npos) << asked;
    EXPECT_EQ(Shown("Panel/btn_ok/label"), "REPLACE");

    // Cancel: nothing happens.
    Window()->OnClick("btn_cancel");
    Step(30);
    EXPECT_EQ(WorldManager::Instance()->CurrentWave(), 1);
    EXPECT_EQ(BeforeImportBackups(), 0);

    // Asked again, the player changes the clipboard meanwhile: what was shown is imported.
    Press("btn_import");
    ASSERT_TRUE(Window()->Asking());
    Clipboard::SetText("something else");
    // The old game changes values in the frame of the import: a level bought
    // before the frame's flush, and gold from a coin that lands after it
    // (tweens complete late in the frame), still unsaved when the import runs.
    struct CoinLands : EngineModule {
        ClientInfo* client = nullptr;
        void OnTweens() override {
            if (client) client->AddGold(999999.0);
            client = nullptr;
        }
    } coin;
    Engine::RegisterModule(&coin);
    coin.client = Client();
    ASSERT_TRUE(Client()->heroInfoDict.at(1)->HeroLevelInfo->LevelUp(true));
    Window()->OnClick("btn_ok");
    Step();
    Engine::UnregisterModule(&coin);
    ToBattle();

    EXPECT_EQ(WorldManager::Instance()->CurrentWave(), 57);
    EXPECT_EQ(Client()->Gold(), 12345.0);
    EXPECT_TRUE(Client()->heroInfoDict.at(2)->IsUnlock());
    EXPECT_EQ(Client()->heroInfoDict.at(2)->HeroLevelInfo->Level(), 4);
    EXPECT_EQ(Client()->heroInfoDict.at(1)->HeroLevelInfo->Level(), 1)
        << "the old game's level-up is not carried over";
    EXPECT_EQ(Client()->posInfoList.at(3)->ArrowLevel(), 20) << "imported values are checked like any read";
    EXPECT_EQ(PlayerPrefs::GetInt("repaired:LimitComplex_PosInfo_3_posItemLevel"), 99);
    Step(10);
    EXPECT_EQ(PlayerPrefs::GetString("Player_Gold_World_0"), "12345")
        << "no stale gold is written over the import";
    EXPECT_EQ(PlayerPrefs::GetInt("HeroInfo_1_level", 1), 1);

    // The new battle says what happened and where the replaced save is.
    ASSERT_TRUE(ShownNow());
    const std::string said = Shown("Panel/Box/lb_text");
    EXPECT_EQ(Shown("Panel/Title/lb_title"), "SAVE IMPORTED");
    EXPECT_NE(said.find("wave 57"), std::string::npos) << said;
    EXPECT_NE(said.find("-before-import.db"), std::string::npos) << said;
    ASSERT_EQ(BeforeImportBackups(), 1);

    // The backup holds the replaced save with the old game's last changes.
    std::string backup;
    for (const auto& entry : fs::directory_iterator(temp.path() + "/backups"))
        if (entry.path().string().ends_with("-before-import.db")) backup = entry.path().string();
    SaveCode::Rows kept;
    std::string error;
    ASSERT_TRUE(PlayerPrefs::ReadFile(backup, kept, error)) << error;
    std::string oldGold, oldLevel;
    for (const auto& [key, value] : kept) {
        if (key == "Player_Gold_World_0") oldGold = LocalSave::Describe(value);
        if (key == "HeroInfo_1_level") oldLevel = LocalSave::Describe(value);
    }
    EXPECT_EQ(oldGold, "\"999999\" (a text entry)");
    EXPECT_EQ(oldLevel, "2 (an integer entry)");

    // And after the run, the file holds the imported game.
    Engine::Reset();
    ASSERT_TRUE(PlayerPrefs::UseFile(save).ok);
    EXPECT_EQ(PlayerPrefs::GetInt("WorldInfo_wave"), 57);
    EXPECT_EQ(PlayerPrefs::GetInt("HeroInfo_2_level"), 4);
}

TEST_F(UISaveCodeInMemoryTest, AnImportWhoseBackupCannotBeKeptIsRefusedAndTheGameGoesOn) {
    WorldManager::Instance()->ClientInfo()->AddGold(50.0);
    Step();
    SaveCode::Rows rows = PlayerPrefs::All();
    rows.emplace_back("WorldInfo_wave", 57);
    Clipboard::SetText(SaveCode::Encode(rows));
    UI::Instance()->ShowForm<UISetting>();
    Step();
    UI::Instance()->GetForm<UISetting>()->OnClick("btn_import");
    Step();
    UISaveCode* window = UI::Instance()->GetForm<UISaveCode>();
    ASSERT_TRUE(window->Asking());
    window->OnClick("btn_ok");
    Step(30);
    EXPECT_EQ(WorldManager::Instance()->CurrentWave(), 1);
    EXPECT_EQ(WorldManager::Instance()->ClientInfo()->Gold(), 50.0);
    ASSERT_TRUE(UI::Instance()->IsShown<UISaveCode>());
    const std::string said =
        Node::FindInScene("UISaveCode")->Find("Panel/Box/lb_text")->GetComponent<Text>()->text;
    EXPECT_NE(said.find("could not be backed up"), std::string::npos) << said;
    EXPECT_NE(said.find("Nothing was imported"), std::string::npos) << said;
}
