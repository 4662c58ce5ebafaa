// The lucky spin: the daily count and its reset, the wheel's angles, and the
// window over a real battle (laying out the sectors, a spin that pays once,
// closing or hurrying a spin that is still turning).
#include "game/ui/GameUITest.h"

#include "engine/core/Clock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/config/SpinConfig.h"
#include "game/core/BigNumber.h"
#include "game/economy/PlayerManager.h"
#include "game/economy/SpinManager.h"
#include "game/guide/SpinGuideInfoManager.h"
#include "game/save/LocalSave.h"
#include "game/ui/UISpin.h"
#include "game/world/WorldManager.h"

#include <cmath>
#include <string>

namespace {
// Builds the moment of a full hour on a given date, in ticks, to place the last reset before or
// after the start time.
int64_t Ticks(int year, int month, int day, int hour) { return DateTime::FromDate(year, month, day, hour).ticks; }
} // namespace

class SpinCountTest : public EngineTest {};

// What counts is the calendar day, not 24 hours gone by: 23:00 the evening before is only 11 h
// ago, yet it resets. The days are compared for being different, not later, so a stamp in the
// future resets as well.
TEST_F(SpinCountTest, TheCountComesBackOnAnyOtherDayAndStaysOnTheSameDay) {
    struct Case {
        const char* what;
        bool stored;
        int64_t resetTicks;
        int count;
        int expected;
        // Whether the stored reset moment is replaced by the current one. Bringing a stored count
        // back into the range 0 to 10 is no reset, so the last two cases keep their stamp.
        bool restamped;
    };
    const int64_t now = StartTicks(); // 2026-03-14 10:00
    for (auto c : {Case{"a first start", false, 0, 0, 10, true},
                   {"earlier the same day", true, Ticks(2026, 3, 14, 0), 3, 3, false},
                   {"yesterday evening", true, Ticks(2026, 3, 13, 23), 0, 10, true},
                   {"a later day (the clock was set back)", true, Ticks(2026, 3, 20, 9), 2, 10, true},
                   {"a count above ten", true, Ticks(2026, 3, 14, 1), 99, 10, false},
                   {"a negative count", true, Ticks(2026, 3, 14, 1), -4, 0, false}}) {
        // Each case needs a new manager that loads its own stored values, so the reset and the
        // writes to the store come before Instance() and Init.
        Engine::Reset();
        Clock::SetFixed(now);
        // The case with nothing stored has to come first in the list; further down it would read
        // what an earlier case had written.
        if (c.stored) {
            PlayerPrefs::SetString("spinLastResetTickData", std::to_string(c.resetTicks));
            PlayerPrefs::SetInt("adPlayCountData", c.count);
        }
        SpinManager* spin = SpinManager::Instance();
        spin->Init(nullptr);
        EXPECT_EQ(spin->AdPlayCountData(), c.expected) << c.what;
        EXPECT_EQ(spin->SpinLastResetTickData(), c.restamped ? now : c.resetTicks) << c.what;
    }
}

TEST_F(SpinCountTest, SpinsAreUsedDownToZeroAndANewDayWhileRunningGivesThemBack) {
    SpinManager* spin = SpinManager::Instance();
    spin->Init(nullptr);
    // Two more uses than the day allows, to reach the lower limit and press against it.
    for (int i = 0; i < 12; ++i)
        spin->UsePlayCount();
    EXPECT_EQ(spin->AdPlayCountData(), 0) << "never below zero";
    EXPECT_FALSE(spin->CheckDailyReset());
    // From the 10:00 start, 14 h leads to 00:00 on the 15th, the first moment of the new day.
    Clock::AdvanceSeconds(14 * 3600.0); // past midnight
    EXPECT_TRUE(spin->CheckDailyReset());
    EXPECT_EQ(spin->AdPlayCountData(), 10);
    LocalSave::Instance()->OnUpdate(); // the flush
    // The default of -1 tells a count that was never written from a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt("adPlayCountData", -1), 10);
}

TEST(SpinAngles, SectorsAreSpacedByWholeDegrees) {
    struct Case {
        int count, angle;
    };
    // Integer division: 360 / 7 is 51.4 and becomes 51, so seven sectors cover 357 degrees and
    // leave a gap of 3. A count of 0 must give 0 instead of dividing by it.
    for (auto [count, angle] : {Case{8, 45}, {7, 51}, {6, 60}, {1, 360}, {0, 0}, {400, 0}})
        EXPECT_EQ(UISpin::SectorAngle(count), angle) << count;
}

TEST(SpinAngles, TheEndAngleLiesInsideTheWonSector) {
    // Eight sectors, pointer offset 0: record 3 lies in [67.5, 112.5].
    EXPECT_FLOAT_EQ(UISpin::EndAngleFor(3, 8, 0, -22.5f), 67.5f);
    // Arguments are the record counted from 1, the sector count, the pointer offset and the
    // deviation from the centre. Here (3 - 1) x 45 - 0 + 22.5 = 112.5, the far edge of the sector.
    EXPECT_FLOAT_EQ(UISpin::EndAngleFor(3, 8, 0, 22.5f), 112.5f);
    // Seven sectors are 51 degrees apart; the pointer offset turns them all.
    EXPECT_FLOAT_EQ(UISpin::EndAngleFor(7, 7, 10, 0), 51.0f * 6 - 10);
    EXPECT_FLOAT_EQ(UISpin::EndAngleFor(1, 0, 0, 0), 0.0f) << "an empty table spins nowhere";
}

class SpinWindowTest : public BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        ui = UI::Instance();
        ui->ShowForm<UISpin>();
        spin = ui->GetForm<UISpin>();
        ASSERT_NE(spin, nullptr);
        // Lets the window finish opening, so its animation does not mix with the timings in the
        // tests.
        StepSeconds(0.3f);
    }
    double Gold() { return PlayerInfo::PlayerManager::Instance()->Gold(); }
    int Diamond() { return PlayerInfo::PlayerManager::Instance()->Diamond(); }
    // The winner is fixed when a spin starts, so this is to be called after the click and refers
    // to that spin until the next one begins.
    const SpinInfo* Won() { return ConfigManager::GetConfig<SpinConfig>()->GetConfigInfoByKey(spin->rollID); }
    // What the prize of the current spin is worth now, as (gold, diamonds).
    std::pair<double, int> Prize() {
        const SpinInfo* info = Won();
        // Diamonds are paid as a plain number. Any other prize is a number of seconds of
        // production, so its worth in gold depends on the rate at the time of asking.
        if (info->RewardEnum == PrizeType::Diamond) return {0.0, info->RewardValue};
        return {WorldManager::Instance()->ProduceSpeedSec() * info->RewardValue, 0};
    }
    UI* ui = nullptr;
    UISpin* spin = nullptr;
};

TEST_F(SpinWindowTest, TheWheelShowsEverySectorsPrizeAtItsAngle) {
    Transform* wheel = spin->actionTarget->transform;
    // Fatal on purpose: the loop below fetches children 0 to 7 without checking that they exist.
    ASSERT_EQ(wheel->childCount(), 8);
    const double rate = WorldManager::Instance()->ProduceSpeedSec();
    const auto* table = ConfigManager::GetConfig<SpinConfig>();
    for (int i = 0; i < 8; ++i) {
        Transform* sector = wheel->GetChild(i);
        float z = sector->localEulerAngles().z;
        // Sectors are laid out in the negative direction: sector 0 at 0 degrees, sector 1 at 315,
        // sector 2 at 270. Turning the wheel by +45 degrees thus brings sector 1 to the pointer.
        float expected = std::fmod(360.0f - 45.0f * i, 360.0f);
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), expected, 0.01f) << i;
        // Table keys start at 1 while the wheel's children start at 0.
        const SpinInfo* info = table->GetConfigInfoByKey(i + 1);
        std::string shown = sector->Find("lb_value")->node->GetComponent<Text>()->text;
        if (info->RewardEnum == PrizeType::Earnings)
            EXPECT_EQ(shown, MathSelf::BigNumber(rate * info->RewardValue).ToString()) << i;
        else
            EXPECT_EQ(shown, std::to_string(info->RewardValue)) << i;
    }
    // A new player sees only the free spin, and no count.
    EXPECT_TRUE(spin->btnFree->node->activeSelf());
    EXPECT_FALSE(spin->btnHire->node->activeSelf());
    EXPECT_FALSE(spin->lb_adCount->node->activeSelf());
    // The text is filled in even while the label is hidden, so it is right as soon as the label
    // appears.
    EXPECT_EQ(spin->lb_adCount->text, "Spins left today: 10/10");
}

TEST_F(SpinWindowTest, AnAdvertSpinTurnsForThreeSecondsAndPaysOnce) {
    const double gold = Gold();
    const int diamonds = Diamond();
    spin->OnClick("btnHire");
    EXPECT_TRUE(spin->IsTurning());
    // The spin is taken off the count when the wheel starts, not when it pays.
    EXPECT_EQ(SpinManager::Instance()->AdPlayCountData(), 9);
    EXPECT_EQ(spin->lb_adCount->text, "Spins left today: 9/10");
    EXPECT_FALSE(spin->btnHire->interactable);
    // The prize is already settled before the wheel turns; the turn only shows it. That makes it
    // possible to compare the payment with a value read here.
    auto [prizeGold, prizeDiamonds] = Prize();
    spin->OnClick("btnHire"); // ignored while turning
    EXPECT_EQ(SpinManager::Instance()->AdPlayCountData(), 9);
    StepSeconds(2.5f);
    EXPECT_TRUE(spin->IsTurning());
    // Half a second before the end nothing may have been paid yet.
    EXPECT_DOUBLE_EQ(Gold(), gold);
    StepSeconds(0.6f);
    EXPECT_FALSE(spin->IsTurning());
    EXPECT_NEAR(Gold(), gold + prizeGold, 1e-6);
    EXPECT_EQ(Diamond(), diamonds + prizeDiamonds);
    EXPECT_TRUE(spin->btnHire->interactable);
    // The wheel stopped with the prize's sector under the pointer, within half a sector.
    float z = spin->actionTarget->transform->localEulerAngles().z;
    float centre = 45.0f * (spin->rollID - 1);
    // Brings the difference into the range -180 to 180, so that angles on either side of 0 count
    // as close. For z 350 and centre 0: 350 + 900 = 1250, the remainder by 360 is 170, and less
    // 180 that gives -10.
    float off = std::fmod(z - centre + 720.0f + 180.0f, 360.0f) - 180.0f;
    EXPECT_LE(std::abs(off), 22.5f + 0.01f) << "z " << z << " roll " << spin->rollID;
}

TEST_F(SpinWindowTest, TheCloseButtonHurriesASpinAndClosingCompletesIt) {
    spin->OnClick("btnHire");
    auto [prizeGold, prizeDiamonds] = Prize();
    const double gold = Gold();
    const int diamonds = Diamond();
    StepSeconds(0.5f);
    // While the wheel turns, this button shortens the turn to its last 0.1 s and does not close
    // the window. The 0.15 s that follow cover that rest.
    spin->OnClick("btnClose");
    StepSeconds(0.15f);
    EXPECT_FALSE(spin->IsTurning()) << "the last 0.1 s only";
    EXPECT_TRUE(ui->IsShown<UISpin>()) << "the window stays open";
    EXPECT_NEAR(Gold(), gold + prizeGold, 1e-6);
    EXPECT_EQ(Diamond(), diamonds + prizeDiamonds);

    // A spin cut short by closing the window still pays, exactly once.
    spin->OnClick("btnHire");
    auto [secondGold, secondDiamonds] = Prize();
    // Taken after the first prize was paid, so only the second spin can change the balance from
    // here on.
    const double before = Gold();
    const int beforeDiamonds = Diamond();
    StepSeconds(0.5f);
    // Closes the form directly and so bypasses the hurrying that the button does.
    ui->CloseForm<UISpin>();
    // Longer than a whole 3 s turn: if the wheel went on turning after the close and paid again,
    // the balance would show it.
    StepSeconds(4.0f);
    EXPECT_FALSE(ui->IsShown<UISpin>());
    EXPECT_NEAR(Gold(), before + secondGold, 1e-6);
    EXPECT_EQ(Diamond(), beforeDiamonds + secondDiamonds);
    EXPECT_EQ(SpinManager::Instance()->AdPlayCountData(), 8);
}

TEST_F(SpinWindowTest, TheFreeSpinLandsOnTheSecondSectorAndKeepsTheCount) {
    const int diamonds = Diamond();
    spin->OnClick("btnFree");
    // The free spin is not drawn: it lands on record 2, which pays diamonds, so the test can
    // expect an exact sum.
    EXPECT_EQ(spin->rollID, 2);
    StepSeconds(3.1f);
    EXPECT_EQ(SpinManager::Instance()->AdPlayCountData(), 10);
    EXPECT_EQ(Diamond(), diamonds + Won()->RewardValue);
    // The free spin was the spin guide's step: from now on, the advert spin and its count.
    EXPECT_TRUE(SpinManager::Instance()->SpinGuide()->IsEndGuide());
    EXPECT_FALSE(spin->btnFree->node->activeSelf());
    EXPECT_TRUE(spin->btnHire->node->activeSelf());
    EXPECT_TRUE(spin->lb_adCount->node->activeSelf());
    spin->OnClick("btnFree"); // a stale tap on the hidden button
    // The tap starts no new spin, so rollID is unchanged and Won() still names the prize that has
    // already been paid.
    EXPECT_EQ(Diamond(), diamonds + Won()->RewardValue);
}

TEST_F(SpinWindowTest, WithNoSpinsLeftTheAdvertButtonIsSpent) {
    // The spins are used up through the manager, behind the window's back, so the open window has
    // had no click to update itself on.
    for (int i = 0; i < 10; ++i)
        SpinManager::Instance()->UsePlayCount();
    ui->CloseForm<UISpin>();
    StepSeconds(0.5f);
    // Showing the window again is what reads the count afresh; no frame is needed before the
    // button and text are right. The form object is reused, so the pointer from SetUp still holds.
    ui->ShowForm<UISpin>();
    EXPECT_FALSE(spin->btnHire->interactable);
    EXPECT_EQ(spin->lb_adCount->text, "Spins left today: 0/10");
}
