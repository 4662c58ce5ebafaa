/*
 * Exercises the per-world purse of gold and diamonds and the manager that hands it out to callers.
 * The tests build a store for a world index, change it through AddGold, AddDiamond or AddPrize,
 * and read the result back from the store, the saved preferences, the event bus, the log or the
 * message window. Gold is a double and may go below zero, while diamonds are an int held at the
 * top of its range. Checking an amount and spending it are separate calls, so a caller has to
 * check before it subtracts.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/economy/PlayerManager.h"
#include "game/economy/WorldGoldManager.h"
#include "game/save/LocalSave.h"
#include "game/ui/UI.h"
#include "game/ui/UIMessage.h"
#include "game/world/WindowTemplates.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

using PlayerInfo::PlayerManager;
using PlayerInfo::WorldGoldManager;

namespace {
class GoldTest : public EngineTest {
protected:
    static void Flush() { LocalSave::Instance()->OnUpdate(); }
    static bool MessageShown() { return UI::Current() && UI::Current()->IsShown<UIMessage>(); }
    // Returns an empty string when the UI, the form or its label is absent, so a comparison with
    // expected text fails instead of dereferencing null.
    static std::string Message() {
        UIMessage* m = UI::Current() ? UI::Current()->GetForm<UIMessage>(false) : nullptr;
        return m && m->lb_message ? m->lb_message->text : std::string();
    }
    void SetUp() override {
        EngineTest::SetUp();
        windows = std::make_unique<WindowTemplates>();
    }
    // The engine fixture is torn down while the window templates still exist; they are released
    // only after it.
    void TearDown() override {
        EngineTest::TearDown();
        windows.reset();
    }
    std::unique_ptr<WindowTemplates> windows;
};
} // namespace

TEST_F(GoldTest, FirstStartHasNothingAndAmountsPersistUnderWorldKeys) {
    {
        WorldGoldManager store(0);
        EXPECT_EQ(store.Gold(), 0.0);
        EXPECT_EQ(store.Diamond(), 0);
        store.AddGold(1234.5);
        store.AddDiamond(12);
        Flush();
    }
    EXPECT_EQ(PlayerPrefs::GetString("Player_Gold_World_0"), "1234.5");
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Diamond_World_0"), 12);
    WorldGoldManager again(0);
    EXPECT_EQ(again.Gold(), 1234.5);
    EXPECT_EQ(again.Diamond(), 12);
    // A different world index reads its own keys, so world 0's 1234.5 must not turn up here.
    WorldGoldManager other(3);
    EXPECT_EQ(other.Gold(), 0.0);
}

TEST_F(GoldTest, EnoughIsAtLeastTheCountAndOnlyAskedMessagesShow) {
    WorldGoldManager store(0);
    store.AddGold(10);
    store.AddDiamond(5);
    struct Case {
        PrizeType type;
        double count;
        bool enough;
    };
    // Only the first element names Case; that fixes the list's element type, and the braced ones
    // after it convert to it.
    for (auto [type, count, enough] : {Case{PrizeType::Gold, 10, true},
                                       {PrizeType::Gold, 10.01, false},
                                       {PrizeType::Diamond, 5, true},
                                       {PrizeType::Diamond, 6, false}}) {
        EXPECT_EQ(store.CheckEnoughCount(type, count, false), enough) << EnumName(type) << " " << count;
    }
    EXPECT_FALSE(MessageShown());
    EXPECT_TRUE(store.CheckEnoughCount(PrizeType::Gold, 10, true));
    EXPECT_FALSE(MessageShown());
    // The overload without a type checks gold: 10.5 is more than the 10 held, so the cash message
    // shows.
    EXPECT_FALSE(store.CheckEnoughCount(10.5, true));
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(Message(), "Not much cash");
    EXPECT_FALSE(store.CheckEnoughCount(PrizeType::Diamond, 6, true));
    EXPECT_EQ(Message(), "Not much diamonds");
    EXPECT_EQ(store.Gold(), 10.0); // nothing is spent by a check
}

TEST_F(GoldTest, NineNinetyNineIsNotTen) {
    WorldGoldManager store(0);
    store.AddGold(9.99);
    // Comparing rounded amounts would turn 9.99 into 10 and let the purchase through.
    EXPECT_FALSE(store.CheckEnoughCount(PrizeType::Gold, 10, false));
}

TEST_F(GoldTest, OtherKindsAreLoggedAndNeverEnough) {
    WorldGoldManager store(0);
    store.AddGold(1e9);
    // Capture starts after the setup, so the count of two below belongs to the two checks alone.
    LogCapture log;
    EXPECT_FALSE(store.CheckEnoughCount(PrizeType::Earnings, 1, true));
    // Even a count of zero is refused: the kind decides before the amount is compared.
    EXPECT_FALSE(store.CheckEnoughCount(PrizeType::None, 0, true));
    ASSERT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_EQ(log.entries()[0].text, "[PlayerInfo.WorldGoldManager]:没有找到货币类型 prizeType:Earnings");
    EXPECT_FALSE(MessageShown());
}

TEST_F(GoldTest, PrizesOfGoldAddAsIsAndOthersAsTruncatedDiamonds) {
    WorldGoldManager store(0);
    store.AddPrize(PrizeType::Diamond, 100);
    // 7.9 is cut to 7, so 100 + 7 gives 107.
    store.AddPrize(PrizeType::Diamond, 7.9);
    EXPECT_EQ(store.Diamond(), 107);
    store.AddPrize(PrizeType::Diamond, -50);
    EXPECT_EQ(store.Diamond(), 57);
    // Truncation goes toward zero, so -0.9 becomes 0 and 57 stays; rounding down would take a
    // diamond and leave 56.
    store.AddPrize(PrizeType::Diamond, -0.9);
    EXPECT_EQ(store.Diamond(), 57);
    // Earnings is not Gold, so it lands in the diamonds: 3.5 is cut to 3 and 57 becomes 60.
    store.AddPrize(PrizeType::Earnings, 3.5);
    EXPECT_EQ(store.Diamond(), 60);
    store.AddPrize(PrizeType::Gold, 2.75);
    EXPECT_EQ(store.Gold(), 2.75);
}

TEST_F(GoldTest, DiamondsHoldAtTheEndsOfTheirRange) {
    WorldGoldManager store(0);
    // 1e12 does not fit an int, and converting it directly would be undefined behaviour, so the
    // amount must be limited before the conversion.
    store.AddPrize(PrizeType::Diamond, 1e12);
    EXPECT_EQ(store.Diamond(), std::numeric_limits<int>::max());
    store.AddDiamond(5);
    EXPECT_EQ(store.Diamond(), std::numeric_limits<int>::max());
    // NaN has no int value either; it must leave the amount as it was.
    store.AddPrize(PrizeType::Diamond, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(store.Diamond(), std::numeric_limits<int>::max());
}

TEST_F(GoldTest, GoldChangesEmitGetGoldWithTheSignedAmountAndGoldChange) {
    WorldGoldManager store(0);
    std::vector<double> got;
    std::vector<double> changed;
    std::vector<int> diamonds;
    auto* bus = EventManager::Instance();
    bus->RegisterEvent<double>(EventEnum::GetGold, this, [&](double v) { got.push_back(v); });
    bus->RegisterEvent<std::string, double, double>(
        EventEnum::GoldChange, this, [&](std::string, double now, double) { changed.push_back(now); });
    bus->RegisterEvent<std::string, int, int>(EventEnum::DiamondChange, this,
                                              [&](std::string, int now, int) { diamonds.push_back(now); });
    store.AddGold(25);
    store.AddGold(-10, GoldChangeType::StoreBuy);
    store.AddGold(0);
    store.AddDiamond(3);
    // GetGold reports the amount asked for, zero included, whereas GoldChange carries the new
    // total: 25, then 25 - 10 = 15.
    EXPECT_EQ(got, (std::vector<double>{25, -10, 0}));
    EXPECT_EQ(changed, (std::vector<double>{25, 15})); // an unchanged amount emits no change
    EXPECT_EQ(diamonds, (std::vector<int>{3}));
    store.AddGold(-20); // no floor: callers check first
    EXPECT_EQ(store.Gold(), -5.0);
}

TEST_F(GoldTest, PlayerManagerForwardsToTheInstalledStore) {
    WorldGoldManager a(0);
    WorldGoldManager b(1);
    b.AddGold(7);
    PlayerManager* pm = PlayerManager::Instance();
    pm->Init(&a);
    // The very pointer given to Init comes back, so gold added through the interface lands in the
    // test's own store.
    EXPECT_EQ(pm->GoldInterface(), &a);
    pm->GoldInterface()->AddGold(3);
    EXPECT_EQ(pm->Gold(), 3.0);
    pm->ChangeGoldInfo(&b);
    EXPECT_EQ(pm->Gold(), 7.0);
    EXPECT_EQ(pm->Diamond(), 0);
}

TEST_F(GoldTest, AskingBeforeInstallingIsLoggedAndUsesTheSavedStore) {
    // Written before anyone asks, so the store made on demand finds 42 under world 0's key.
    PlayerPrefs::SetString("Player_Gold_World_0", "42");
    LogCapture log;
    EXPECT_EQ(PlayerManager::Instance()->Gold(), 42.0);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    // The first call installed a store, so asking again gives the same gold and logs no second
    // error.
    EXPECT_EQ(PlayerManager::Instance()->Gold(), 42.0);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}
