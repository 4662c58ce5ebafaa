// Offline earnings: the offer for a time away (a pure function), when the
// manager offers the window, the saved moment and its refresh, and the
// window that pays the offer in the running game.
#include "../ui/GameUITest.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/BigNumber.h"
#include "game/economy/OffLineManager.h"
#include "game/pool/BasePoolComponent.h"
#include "game/save/LocalSave.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIOffline2.h"
#include "game/world/ClientInfo.h"
#include "game/world/WorldManager.h"

#include <vector>

using Offline::OffLineManager;
using Offline::UIOffline2;

// The time is capped first and the product rounded down afterwards: 2.5 x 301 is reckoned as 2.5 x
// 300 = 750, and 0.001 x 100 = 0.1 becomes 0. The results are doubles because 1e12 x 300 = 3e14 is
// far beyond a 32-bit integer.
TEST(OfflineOffer, IsTheRateTimesTheTimeAwayCappedAtFiveMinutesRoundedDown) {
    struct Case {
        double rate;
        int64_t seconds;
        double gold;
    };
    for (auto [rate, seconds, gold] : {Case{2.5, 61, 152},       // 152.5 rounds down
                                       Case{2.5, 3 * 3600, 750}, // capped at 300 s
                                       Case{2.5, 300, 750},
                                       Case{2.5, 301, 750},
                                       Case{0.5, 3600, 150},
                                       Case{0.3, 61, 18},       // 18.3
                                       Case{1e12, 86400, 3e14}, // large rates keep their size
                                       Case{2.5, 0, 0},
                                       Case{2.5, -120, 0}, // a clock set back earns nothing
                                       Case{0, 3600, 0},
                                       Case{0.001, 100, 0}})
        EXPECT_DOUBLE_EQ(OffLineManager::OfflineGold(rate, seconds), gold) << rate << " x " << seconds;
}

// The limit is strict: 60 s gives no offer, 61 s does. Take care with the order of arguments:
// CanOffer takes seconds and then the rate, OfflineGold the rate and then seconds, and both are
// numbers that convert silently when swapped.
TEST(OfflineOffer, NeedsMoreThanAMinuteAwayAndARate) {
    struct Case {
        int64_t seconds;
        double rate;
        bool offered;
    };
    for (auto [seconds, rate, offered] : {Case{61, 2.5, true}, Case{3 * 3600, 2.5, true}, Case{60, 2.5, false},
                                          Case{0, 2.5, false}, Case{-3600, 2.5, false}, Case{3600, 0, false}})
        EXPECT_EQ(OffLineManager::CanOffer(seconds, rate), offered) << seconds << " s at " << rate;
}

TEST(OfflineAwayText, SaysHoursMinutesOrSeconds) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Only the two largest units are shown, the smaller padded to two digits: 3 h 5 min 9 s loses
    // its 9 s and reads "3h 05m". A negative time is shown as zero.
    for (auto [seconds, text] : {Case{59, "59s"}, Case{61, "1m 01s"}, Case{3600, "1h 00m"},
                                 Case{3 * 3600 + 5 * 60 + 9, "3h 05m"}, Case{-5, "0s"}})
        EXPECT_EQ(UIOffline2::AwayText(seconds), text) << seconds;
}

// The manager with stand-ins for who opens the window and the rate.
class OfflineManagerTest : public EngineTest, public IOfflineInterface, public IProduceTimeInterface {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        offline = OffLineManager::Instance();
        offline->Init(this, this);
    }
    // Despite the parameter's name, what arrives is the number of seconds away, as the tests below
    // check.
    void ShowUIOffice(int64_t endSecTime) override { shownWith.push_back(endSecTime); }
    double ProduceSpeedSec() override { return rate; }
    // Writes the saved moment relative to the current clock. A negative argument puts it in the
    // future, as when the clock has been set back. Fractions survive, because the product is cast
    // to ticks only after the multiplication.
    void SaveMomentSecondsAgo(double seconds) {
        offline->SaveLastLoginTime->SetValue(Clock::NowTicks() -
                                             static_cast<int64_t>(seconds * DateTime::TicksPerSecond));
    }

    OffLineManager* offline = nullptr;
    // One entry for each time the window was asked for, so an empty list means that no offer was
    // made.
    std::vector<int64_t> shownWith;
    double rate = 2.5;
};

TEST_F(OfflineManagerTest, AFirstStartOffersNothingAndStartsSavingTheMoment) {
    // With no saved moment the time away must read as 0 and not as the span since tick 0, which
    // would offer a new player the full amount.
    EXPECT_EQ(offline->GetOfflineTime(), 0);
    // Makes no offer here, but starts the routine that keeps refreshing the saved moment.
    offline->CheckOfflineInfo();
    EXPECT_TRUE(shownWith.empty());
    StepSeconds(2.1f);
    const int64_t saved = offline->SaveLastLoginTime->Data();
    // The refresh came at about 2 s and 2.1 s have passed, so the moment is about 0.1 s old; a
    // fifth of a second leaves room for frame rounding.
    EXPECT_GT(saved, Clock::NowTicks() - DateTime::TicksPerSecond / 5) << "refreshed within the last frames";
    EXPECT_LE(saved, Clock::NowTicks());
}

TEST_F(OfflineManagerTest, OffersTheWindowWithTheSecondsAwayOnlyPastAMinute) {
    struct Case {
        double away;
        double rate;
        bool shown;
    };
    for (auto [away, r, shown] : {Case{61, 2.5, true}, Case{60, 2.5, false}, Case{60.9, 2.5, false},
                                  Case{3 * 3600, 2.5, true}, Case{3600, 0, false},
                                  Case{-3600, 2.5, false}}) { // the clock was set back an hour
        shownWith.clear();
        rate = r;
        // No frame runs between saving and checking. The clock stands still, so the seconds come
        // out exact, and the refresh has no chance to overwrite the moment.
        SaveMomentSecondsAgo(away);
        // 60.9 s becomes 60 and gives no offer: the limit is applied to whole seconds.
        const int64_t expected = static_cast<int64_t>(away); // whole seconds, toward zero
        EXPECT_EQ(offline->GetOfflineTime(), expected) << away;
        offline->CheckOfflineInfo();
        if (shown)
            EXPECT_EQ(shownWith, std::vector<int64_t>{expected}) << away;
        else
            EXPECT_TRUE(shownWith.empty()) << away << " s at " << r;
    }
}

TEST_F(OfflineManagerTest, ASavedMomentThatIsNotATimeCountsAsNeverSeen) {
    PlayerPrefs::SetString("SaveLastLoginTime", "-5000000000");
    // Drops the manager that has already loaded its value, so the next Instance() reads the stored
    // text. The old pointer must not be used after this, and the clock has to be fixed again.
    Engine::Reset();
    Clock::SetFixed(StartTicks());
    offline = OffLineManager::Instance();
    offline->Init(this, this);
    EXPECT_EQ(offline->GetOfflineTime(), 0);
    offline->CheckOfflineInfo();
    EXPECT_TRUE(shownWith.empty());
}

TEST_F(OfflineManagerTest, TheMomentIsRefreshedEveryTwoSecondsOfGameTimeAndStoredForTheNextRun) {
    offline->CheckOfflineInfo();
    offline->CheckOfflineInfo(); // a second check starts no second refresh
    const int64_t start = Clock::NowTicks();
    StepSeconds(1.9f);
    // The check itself saves nothing; the first write comes only after a full 2 s wait.
    EXPECT_EQ(offline->SaveLastLoginTime->Data(), 0) << "nothing saved before the first 2 s";
    StepSeconds(0.2f);
    // The routine resumes in the frame whose game time reaches 2 s; the
    // fixture's clock moves after the frame, so allow that one frame.
    const int64_t frame = static_cast<int64_t>(kStep * DateTime::TicksPerSecond) + 1;
    const int64_t first = offline->SaveLastLoginTime->Data();
    EXPECT_GE(first, start + 2 * DateTime::TicksPerSecond - frame);
    StepSeconds(2.0f);
    EXPECT_GE(offline->SaveLastLoginTime->Data(), first + 2 * DateTime::TicksPerSecond - frame);
    // Setting the value changes it only in memory. This call, made by hand here, writes it to the
    // store, where the next run will read it.
    LocalSave::Instance()->OnUpdate();
    EXPECT_EQ(PlayerPrefs::GetString("SaveLastLoginTime", ""), std::to_string(offline->SaveLastLoginTime->Data()))
        << "the flush writes it to the store";
}

TEST_F(OfflineManagerTest, AReturnToTheForegroundRunsTheCheck) {
    SaveMomentSecondsAgo(120);
    // The event alone must trigger the check. The result is read without running a frame, so the
    // handler has to act during the emit.
    EventManager::Instance()->EmitEvent(EventEnum::SwitchForeground);
    EXPECT_EQ(shownWith, std::vector<int64_t>{120});
}

// The whole game: going away and coming back through the host's pause.
class OfflineGameTest : public BattleUITest {
protected:
    // The clock jumps while the game is paused. In a running game the refresh could move the saved
    // moment up to the new time, and the return would then see no absence at all.
    void GoAway(double seconds) {
        Engine::SetApplicationPause(true);
        Step(3);
        Clock::AdvanceSeconds(seconds);
        Engine::SetApplicationPause(false);
        Step();
    }
    UIOffline2* Window() { return UI::Instance()->GetForm<UIOffline2>(true); }
    bool Shown() { return UI::Instance()->IsShown<UIOffline2>(); }
};

TEST_F(OfflineGameTest, AnHourAwayOffersFiveMinutesOfGoldAndCollectingPaysItOnce) {
    StepSeconds(3.0f); // the moment is saved
    GoAway(3600);
    ASSERT_TRUE(Shown());
    const double rate = WorldManager::Instance()->ProduceSpeedSec();
    // The hour is far above the 300 s cap, so the offer is 300 x rate, and the second or two since
    // the last refresh makes no difference to it.
    const double offer = OffLineManager::OfflineGold(rate, 3600);
    ASSERT_GT(offer, 0);
    EXPECT_DOUBLE_EQ(Window()->money, offer);
    EXPECT_EQ(Window()->lb_money->text, MathSelf::BigNumber(offer).ToValue(false));
    // Those extra seconds vanish from the text too, since it stops at minutes.
    EXPECT_EQ(Window()->lb_time->text, "1h 00m");
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    const double before = base->Gold();
    Window()->OnClick("btnAD");
    Window()->OnClick("btnAD"); // a second press while it closes
    // Read before any frame runs: the first press pays at once and the second must add nothing,
    // although the window is still closing.
    EXPECT_DOUBLE_EQ(base->Gold(), before + offer);
    UIEffect* effect = UI::Instance()->GetForm<UIEffect>(true);
    EXPECT_EQ(effect->goldEffect->flyPool->GetList.size(), 10u) << "a coin burst to the counter";
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
}

TEST_F(OfflineGameTest, ClosingLosesTheOfferAndTwoReturnsWithinAMinuteOfferOnlyOnce) {
    StepSeconds(3.0f);
    GoAway(61);
    ASSERT_TRUE(Shown());
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    const double before = base->Gold();
    // Closes without pressing the collect button, so no gold may be paid.
    Window()->CloseForm();
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_DOUBLE_EQ(base->Gold(), before);
    // Keeps the refresh running, so that the next absence is measured from a recent moment and not
    // from before the first one.
    StepSeconds(10.0f);
    GoAway(50); // back within a minute of leaving
    EXPECT_FALSE(Shown());
    // The saved moment is at most 2 s old when the player leaves.
    StepSeconds(2.5f);
    // 57 s plus up to 2 s since the last refresh is about 59 s, still not past the minute. Without
    // the regular refresh, time spent playing would count as time away.
    GoAway(57);
    EXPECT_FALSE(Shown());
}

TEST_F(OfflineGameTest, AnOfferOfNothingClosesAtOnceAndNoSecondsIsAnError) {
    // The braces give the argument the type int64_t; a bare 0 would be an int.
    UI::Instance()->ShowForm<UIOffline2>(int64_t{0});
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
    LogCapture log;
    // Opened without any argument, the window logs the error, leaves the amount blank and closes
    // by itself instead of staying open with nothing to pay.
    UI::Instance()->ShowForm<UIOffline2>();
    EXPECT_TRUE(log.Contains("没有消息内容"));
    EXPECT_EQ(Window()->lb_money->text, "");
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
}
