// The store: the offers' texts as pure functions, the window's two lists
// filled from the table, and buying with enough, exactly enough and too few
// diamonds.
#include "GameUITest.h"

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/StoreConfig.h"
#include "game/core/BigNumber.h"
#include "game/economy/PlayerManager.h"
#include "game/layout/LayoutComponent.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/UIMessage.h"
#include "game/ui/UIStore.h"
#include "game/ui/UIStore_Child.h"
#include "game/world/WorldManager.h"

#include <optional>
#include <string>

TEST(StoreTexts, DurationsReadInWholeDaysHoursOrMinutes) {
    struct Case {
        int seconds;
        std::optional<std::string> text;
    };
    // Only the largest whole unit is kept and the rest is cut off: 3599 s is 59 minutes and 59
    // seconds and reads 59m, and 90000 s is 25 hours and reads 1d. Below one minute there is no
    // text at all, which also covers zero and negative numbers.
    for (const auto& [seconds, text] : {Case{60, "1m"}, {90, "1m"}, {3599, "59m"}, {3600, "1h"}, {86399, "23h"},
                                        {86400, "1d"}, {90000, "1d"}, {3 * 86400 + 5, "3d"}, {59, std::nullopt},
                                        {30, std::nullopt}, {0, std::nullopt}, {-5, std::nullopt}})
        EXPECT_EQ(UIStore_Child::DurationText(seconds), text) << seconds;
}

TEST(StoreTexts, GoldOffersPayTheirSecondsOfTheRate) {
    EXPECT_DOUBLE_EQ(UIStore_Child::GoldOffer(2.5, 600), 1500.0);
    // 2.5 gold a second for 600 seconds is 1500, which the short number format writes as 1.5K.
    EXPECT_EQ(MathSelf::BigNumber(UIStore_Child::GoldOffer(2.5, 600)).ToString(), "1.5K");
    EXPECT_EQ(UIStore_Child::BuffOf(StoreType::Buff_Attack), BuffType::Boost);
    EXPECT_EQ(UIStore_Child::BuffOf(StoreType::Buff_AttackTimes), BuffType::Speed);
    // A gold offer has no buff, and None is how the mapping says so.
    EXPECT_EQ(UIStore_Child::BuffOf(StoreType::GoldEarn), BuffType::None);
}

class StoreWindowTest : public BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        ui = UI::Instance();
        ui->ShowForm<UIStore>();
        store = ui->GetForm<UIStore>();
        ASSERT_NE(store, nullptr);
        Step(20);
    }
    // The offer component of the i-th row, or null when the list has fewer rows. The layout hands
    // out its own row type, so the offer is looked up on the row's node.
    UIStore_Child* Row(ListView::LayoutComponent* layout, size_t i) {
        return i < layout->Rows().size() ? layout->Rows()[i]->node->GetComponent<UIStore_Child>() : nullptr;
    }
    PlayerInfo::IGoldInterface* Wallet() { return PlayerInfo::PlayerManager::Instance()->GoldInterface(); }
    UI* ui = nullptr;
    UIStore* store = nullptr;
};

TEST_F(StoreWindowTest, BothListsShowTheTablesOffersInOrder) {
    const StoreConfig* table = ConfigManager::GetConfig<StoreConfig>();
    auto gold = table->GetGoldStoreList();
    auto buffs = table->GetBuffStoreList();
    // The sizes are asserted first because the loops below index the table's lists and the rows
    // with the same i.
    ASSERT_EQ(store->goldLayout->Rows().size(), gold.size());
    ASSERT_EQ(store->buffLayout->Rows().size(), buffs.size());
    // Read once and used for all rows: a gold offer pays Num seconds of the production rate, so
    // its shown amount depends on the world and not only on the table.
    const double rate = WorldManager::Instance()->ProduceSpeedSec();
    for (size_t i = 0; i < gold.size(); ++i) {
        UIStore_Child* row = Row(store->goldLayout.get(), i);
        EXPECT_EQ(row->configInfo, gold[i]);
        EXPECT_EQ(row->lb_time->text, MathSelf::BigNumber(rate * gold[i]->Num).ToString()) << i;
        EXPECT_EQ(row->lb_cost->text, ToString(gold[i]->Cost)) << i;
    }
    // The text is dereferenced without a check, so each buff offer in the table must last at least
    // 60 seconds. A shorter one has no duration text.
    for (size_t i = 0; i < buffs.size(); ++i)
        EXPECT_EQ(Row(store->buffLayout.get(), i)->lb_time->text, *UIStore_Child::DurationText(buffs[i]->Num)) << i;
    // Showing again reuses the pooled rows: no new copies are made.
    auto copies = [&] { return store->buffLayout->node_pool->PoolList.size() + store->buffLayout->node_pool->GetList.size(); };
    // Resting and handed-out rows are added up. Closing and showing may move rows between the two
    // lists, but only a newly made copy changes the sum.
    const size_t before = copies();
    ui->CloseForm<UIStore>();
    Step(20);
    ui->ShowForm<UIStore>();
    EXPECT_EQ(store->buffLayout->Rows().size(), buffs.size());
    EXPECT_EQ(copies(), before);
}

TEST_F(StoreWindowTest, BuyingWithExactlyThePriceLeavesNothingAndPays) {
    UIStore_Child* row = Row(store->goldLayout.get(), 0);
    const int price = static_cast<int>(row->configInfo->Cost);
    // Adding the difference sets the balance to the price whatever was there before: holding 20
    // with a price of 50 adds 30, and holding 80 adds -30.
    Wallet()->AddDiamond(price - Wallet()->Diamond());
    const double gold = Wallet()->Gold();
    // Worked out before buying, from the same rate and seconds the row uses, so that the gain can
    // be checked against it.
    const double offer = WorldManager::Instance()->ProduceSpeedSec() * row->configInfo->Num;
    row->OnClick("btn_buy");
    EXPECT_EQ(Wallet()->Diamond(), 0);
    // Compared with a margin because the expected sum is made of doubles.
    EXPECT_NEAR(Wallet()->Gold(), gold + offer, 1e-6);
}

TEST_F(StoreWindowTest, TooFewDiamondsSaySoAndTakeNothing) {
    UIStore_Child* row = Row(store->buffLayout.get(), 0);
    // One diamond short, the closest balance that must still be refused.
    Wallet()->AddDiamond(static_cast<int>(row->configInfo->Cost) - 1 - Wallet()->Diamond());
    const int diamonds = Wallet()->Diamond();
    EXPECT_FALSE(row->Buy());
    EXPECT_EQ(Wallet()->Diamond(), diamonds);
    // The refusal has to come before the payout: no diamonds are taken and the buff stays off.
    EXPECT_FALSE(Buff::BuffManager::Instance()->CheckBuffIsActive(UIStore_Child::BuffOf(row->configInfo->type)));
    ASSERT_TRUE(ui->IsShown<UIMessage>());
    EXPECT_EQ(ui->GetForm<UIMessage>()->lb_message->text, "Not much diamonds");
}

TEST_F(StoreWindowTest, ABuffOfferLengthensItsBuff) {
    // The row is found by its type and not by a fixed position, so reordering the table does not
    // break the test.
    UIStore_Child* row = nullptr;
    for (size_t i = 0; i < store->buffLayout->Rows().size(); ++i)
        if (Row(store->buffLayout.get(), i)->configInfo->type == StoreType::Buff_Attack)
            row = Row(store->buffLayout.get(), i);
    ASSERT_NE(row, nullptr);
    auto* buffs = Buff::BuffManager::Instance();
    // The buff already has 100 s left when the offer is bought. A purchase that set the time
    // instead of adding to it would leave only Num seconds.
    buffs->AddBuffTime(BuffType::Boost, 100);
    Wallet()->AddDiamond(1000);
    ASSERT_TRUE(row->Buy());
    // The end time is in ticks, so the difference to the clock is divided by the ticks in a second
    // to compare it with the offer's seconds.
    const double left =
        static_cast<double>(buffs->GetBuffInfoByType(BuffType::Boost)->BuffEndTime() - Clock::NowTicks()) /
        DateTime::TicksPerSecond;
    EXPECT_NEAR(left, 100 + row->configInfo->Num, 0.01);
    EXPECT_EQ(ui->GetForm<UIMessage>()->lb_message->text, "purchase succeeds");
}
