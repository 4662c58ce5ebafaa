/*
 * Drives upgrade rows of four kinds (rampart health, recovery, arrow level, hero) on hand-built
 * nodes, without a template file. A row is handed a level object through ShowInfo, which fills its
 * labels; button state follows the gold on later frames, and a click goes through OnClick to the
 * level object and back into the labels. The fixture records three event kinds in the order they
 * are raised, so tests can compare what an upgrade announces as well as what it changes.
 */
#include "ProgressionFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/LanguageConfig.h"
#include "game/core/EventManager.h"
#include "game/economy/AdManager.h"
#include "game/world/LevelWithCostComponent.h"

#include <vector>

namespace {
class LevelRowTest : public ProgressionTest {
protected:
    // The language table must be registered before any row is shown, since the arrow row builds
    // its text from the ArrowLevelInfo entry by putting the level in place of {0}.
    void SetUp() override {
        ProgressionTest::SetUp();
        language = std::make_unique<LanguageConfig>();
        LanguageConfigInfo text;
        text.key = "ArrowLevelInfo";
        text.en = "New arrows: level {0}";
        language->tableList.push_back(text);
        language->InitDict();
        ConfigManager::dict["LanguageConfig"] = language.get();
        client = Client();
        // All three listeners append to one vector, so a test checks order and absence as well as
        // presence. Other event kinds are not recorded.
        EventManager::Instance()->RegisterEvent<>(EventEnum::UpHealthMaxValue, this,
                                                  [this] { events.push_back(EventEnum::UpHealthMaxValue); });
        EventManager::Instance()->RegisterEvent<>(
            EventEnum::UpCreateArrowValue, this, [this] { events.push_back(EventEnum::UpCreateArrowValue); });
        EventManager::Instance()->RegisterEvent<>(EventEnum::ClientCharacterLevelUp, this, [this] {
            events.push_back(EventEnum::ClientCharacterLevelUp);
        });
    }
    // ConfigManager::dict holds a raw pointer to the language table, so the engine is reset before
    // the table is freed. The base class then does the same for its own tables.
    void TearDown() override {
        Engine::Reset();
        language.reset();
        ProgressionTest::TearDown();
    }
    // Builds a row with its four labels and the upgrade button as child nodes. With withAd false
    // there is no advert button and the advert price label is cleared again, which makes the row
    // show that both are optional.
    LevelWithCostComponent* MakeRow(UILevelType type, bool withAd = true) {
        // Built inactive so its fields are set before it wakes, as from a template.
        Node* n = Node::Create("row");
        n->SetActive(false);
        auto* row = n->AddComponent<LevelWithCostComponent>();
        row->type = type;
        for (auto [slot, name] : {std::pair{&row->lb_level, "lb_level"},
                                  {&row->lb_cost, "lb_cost"},
                                  {&row->lb_content, "lb_content"},
                                  {&row->lb_adcost, "lb_adcost"}})
            *slot = Node::Create(name, n->transform)->AddComponent<Text>();
        row->btn_upgrade = Node::Create("btn_upgrade", n->transform)->AddComponent<Button>();
        if (withAd)
            row->btn_ad = Node::Create("btn_ad", n->transform)->AddComponent<Button>();
        else
            row->lb_adcost = nullptr;
        // Activation comes last: the component wakes with every label and button already assigned.
        n->SetActive(true);
        return row;
    }
    std::unique_ptr<LanguageConfig> language;
    ClientInfo* client = nullptr;
    std::vector<EventEnum> events;
};
} // namespace

TEST_F(LevelRowTest, ShowsLevelCostAndContentByKind) {
    LevelWithCostComponent* blood = MakeRow(UILevelType::Blood);
    blood->ShowInfo(client->HealthInfo.get());
    EXPECT_EQ(blood->lb_level->text, "LV.1");
    EXPECT_EQ(blood->lb_cost->text, "200");
    EXPECT_FALSE(blood->lb_adcost->node->activeSelf()) << "the free button shows no price";
    EXPECT_EQ(blood->lb_content->text, "50");

    // This row has neither advert button nor advert price, so ShowInfo has to cope with both being
    // null.
    LevelWithCostComponent* recovery = MakeRow(UILevelType::BloodRecovery, false);
    recovery->ShowInfo(client->HealthRecoveryInfo.get());
    EXPECT_EQ(recovery->lb_content->text, "0.2/s");

    LevelWithCostComponent* arrow = MakeRow(UILevelType::ArrowCreateLevel);
    arrow->ShowInfo(client->GenerateArrowInfo.get());
    EXPECT_EQ(arrow->lb_content->text, "New arrows: level 1");
    EXPECT_EQ(arrow->lb_cost->text, "200");

    LevelWithCostComponent* hero = MakeRow(UILevelType::HeroInfo);
    // A marker text shows that a hero row leaves the content label alone, where the other kinds
    // overwrite it.
    hero->lb_content->text = "kept";
    hero->ShowInfo(client->GetHeroInfo(1)->HeroLevelInfo.get());
    EXPECT_EQ(hero->lb_content->text, "kept");
    EXPECT_EQ(hero->lb_cost->text, "10");
    client->GetHeroInfo(1)->HeroLevelInfo->levelData->SetValue(3);
    hero->ShowInfo(client->GetHeroInfo(1)->HeroLevelInfo.get());
    EXPECT_EQ(hero->lb_cost->text, "14"); // 14.4 rounded down
}

// The price at level 1 is 200. Exactly 200 gold enables the upgrade and hides the advert button;
// 199 disables it again. The advert button therefore needs two things at once: too little gold and
// an advert that is ready. Each change is followed by Step because the buttons are refreshed by
// the frame, not by the gold change itself.
TEST_F(LevelRowTest, ButtonsFollowTheGoldAndTheAdvertAvailability) {
    LevelWithCostComponent* row = MakeRow(UILevelType::Blood);
    row->ShowInfo(client->HealthInfo.get());
    Step();
    EXPECT_FALSE(row->btn_upgrade->interactable);
    EXPECT_TRUE(row->btn_ad->node->activeSelf());
    client->AddGold(200);
    Step();
    EXPECT_TRUE(row->btn_upgrade->interactable);
    EXPECT_FALSE(row->btn_ad->node->activeSelf());
    client->AddGold(-1);
    AdManager::SetRewardADReady(false);
    Step();
    EXPECT_FALSE(row->btn_upgrade->interactable);
    EXPECT_FALSE(row->btn_ad->node->activeSelf());
}

// Health goes 50 - 30 = 20, then the upgrade raises the maximum to 60 and fills it, so 60 is
// expected rather than 30. Gold goes 250 - 200 = 50, which is short of the next price of 400.
TEST_F(LevelRowTest, PaidUpgradeOfTheRampartRefillsIt) {
    LevelWithCostComponent* row = MakeRow(UILevelType::Blood);
    row->ShowInfo(client->HealthInfo.get());
    client->HealthChange(-30.0f);
    client->AddGold(250);
    Step();
    // Drops whatever the setup steps raised, leaving only the events of the press to compare.
    events.clear();
    row->btn_upgrade->Press();
    EXPECT_EQ(client->HealthInfo->Level(), 2);
    EXPECT_EQ(client->Gold(), 50.0);
    EXPECT_EQ(client->CurrentHealth, 60.0f);
    EXPECT_EQ(row->lb_level->text, "LV.2");
    EXPECT_EQ(row->lb_cost->text, "400");
    EXPECT_EQ(row->lb_content->text, "60");
    EXPECT_EQ(events, (std::vector<EventEnum>{EventEnum::UpHealthMaxValue}));
    // Not enough gold: nothing happens.
    row->OnClick("btn_upgrade");
    EXPECT_EQ(client->HealthInfo->Level(), 2);
}

TEST_F(LevelRowTest, RecoveryUpgradeDoesNotRefillAndArrowAndHeroRowsAnnounceTheirLevel) {
    LevelWithCostComponent* recovery = MakeRow(UILevelType::BloodRecovery);
    recovery->ShowInfo(client->HealthRecoveryInfo.get());
    // Leaves 20 of 50 health. A recovery upgrade must keep it at 20, unlike the rampart upgrade,
    // and raises none of the recorded events.
    client->HealthChange(-30.0f);
    client->AddGold(1e6);
    events.clear();
    recovery->OnClick("btn_upgrade");
    EXPECT_EQ(client->HealthRecoveryInfo->Level(), 2);
    EXPECT_EQ(client->CurrentHealth, 20.0f);
    EXPECT_EQ(recovery->lb_content->text, "0.4/s");
    EXPECT_TRUE(events.empty());

    LevelWithCostComponent* arrow = MakeRow(UILevelType::ArrowCreateLevel);
    arrow->ShowInfo(client->GenerateArrowInfo.get());
    arrow->OnClick("btn_upgrade");
    EXPECT_EQ(arrow->lb_content->text, "New arrows: level 2");
    LevelWithCostComponent* hero = MakeRow(UILevelType::HeroInfo);
    hero->ShowInfo(client->GetHeroInfo(2)->HeroLevelInfo.get());
    hero->OnClick("btn_upgrade");
    EXPECT_EQ(client->GetHeroInfo(2)->HeroLevelInfo->Level(), 2);
    // The list has been collecting since the clear above, so it holds the arrow row's event first
    // and then the hero row's, with nothing from the recovery row.
    EXPECT_EQ(events,
              (std::vector<EventEnum>{EventEnum::UpCreateArrowValue, EventEnum::ClientCharacterLevelUp}));
}

TEST_F(LevelRowTest, TheAdvertButtonGivesTheLevelWithoutPaying) {
    LevelWithCostComponent* row = MakeRow(UILevelType::HeroInfo);
    row->ShowInfo(client->GetHeroInfo(5)->HeroLevelInfo.get());
    // One frame lets the row settle its buttons before the advert button is pressed; with no gold,
    // that is the button on offer.
    Step();
    row->btn_ad->Press();
    EXPECT_EQ(client->GetHeroInfo(5)->HeroLevelInfo->Level(), 2);
    EXPECT_EQ(client->Gold(), 0.0);
    EXPECT_EQ(row->lb_level->text, "LV.2");
    EXPECT_EQ(events, (std::vector<EventEnum>{EventEnum::ClientCharacterLevelUp}));
}

TEST_F(LevelRowTest, AnUnaffordableInfinitePriceShowsAsMax) {
    // At level 130 the rampart's cost is infinite, so the label reads MAX instead of a number.
    // Even 1e300 gold is finite and leaves the button disabled.
    client->HealthInfo->levelData->SetValue(130);
    LevelWithCostComponent* row = MakeRow(UILevelType::Blood);
    row->ShowInfo(client->HealthInfo.get());
    EXPECT_EQ(row->lb_cost->text, "MAX");
    client->AddGold(1e300);
    Step();
    EXPECT_FALSE(row->btn_upgrade->interactable);
}
