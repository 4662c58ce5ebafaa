/*
 * Covers how buff end times are kept, extended, announced and saved. The manager maps each
 * registered kind to an info object holding an absolute end moment in clock ticks, and a buff runs
 * while the clock is before that moment. Ends are also stored as text in PlayerPrefs under keys
 * such as buff_Speed, so some tests seed that store before Init and others read it back. The clock
 * moves only when a test advances it or steps frames, which lets the time left be compared to the
 * exact tick.
 */
#include "support/EngineFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/BuffInfo.h"
#include "game/battle/BuffManager.h"
#include "game/core/EventManager.h"
#include "game/save/LocalSave.h"

#include <string>
#include <vector>

using Buff::BuffInfo;
using Buff::BuffManager;

namespace {
constexpr int64_t kSecond = DateTime::TicksPerSecond;

class BuffTest : public EngineTest {
protected:
    static void InitAll() {
        // Capacity is left out on purpose: the tests use it as the kind nobody registered.
        BuffManager::Instance()->Init({BuffType::Speed, BuffType::Boost, BuffType::AutoCollect,
                                       BuffType::CriticalChance, BuffType::CriticalHitDamage,
                                       BuffType::AddHealth, BuffType::AddHealRecovery});
    }
    static int64_t Now() { return Clock::NowTicks(); }
    // Negative once the buff has ended. The kind must be registered, since the lookup returns null
    // otherwise.
    static int64_t LeftTicks(BuffType type) {
        return BuffManager::Instance()->GetBuffInfoByType(type)->BuffEndTime() - Now();
    }
    // Runs the save's update by hand, so a stored value can be checked without stepping a frame.
    static void Flush() { LocalSave::Instance()->OnUpdate(); }
};
} // namespace

TEST_F(BuffTest, FirstStartHasNoActiveBuffAndRegistersTheSevenKinds) {
    InitAll();
    BuffManager* m = BuffManager::Instance();
    EXPECT_EQ(m->dict.size(), 7u);
    for (auto& [type, info] : m->dict) {
        EXPECT_FALSE(m->CheckBuffIsActive(type)) << EnumName(type);
        EXPECT_EQ(info->BuffEndTime(), 0) << EnumName(type);
    }
}

TEST_F(BuffTest, UnregisteredKindWarnsEveryTimeAndHasNoEffect) {
    InitAll();
    LogCapture log;
    BuffManager* m = BuffManager::Instance();
    EXPECT_FALSE(m->CheckBuffIsActive(BuffType::Capacity));
    EXPECT_FALSE(m->CheckBuffIsActive(BuffType::Capacity));
    EXPECT_FALSE(m->AddBuffTime(BuffType::None, 60));
    EXPECT_EQ(m->GetBuffInfoByType(BuffType::Capacity), nullptr);
    // One warning for each of the four calls above, the repeated Capacity check included, so entry
    // 2 belongs to None.
    ASSERT_EQ(log.Count(LogType::Warning), 4u);
    EXPECT_EQ(log.entries()[0].text, "[Buff.BuffManager]:buffType:Capacity is not find");
    EXPECT_EQ(log.entries()[2].text, "[Buff.BuffManager]:buffType:None is not find");
    EXPECT_FALSE(PlayerPrefs::HasKey("buff_Capacity"));
}

TEST_F(BuffTest, TimeStacksOnARunningBuffAndStartsNowOnAnEndedOne) {
    // Speed has 30 s left; Boost ended yesterday.
    PlayerPrefs::SetString("buff_Speed", std::to_string(Now() + 30 * kSecond));
    PlayerPrefs::SetString("buff_Boost", std::to_string(Now() - DateTime::TicksPerDay));
    // The stored ends are written before this call, so both infos begin from them.
    InitAll();
    BuffManager* m = BuffManager::Instance();
    EXPECT_TRUE(m->CheckBuffIsActive(BuffType::Speed));
    EXPECT_FALSE(m->CheckBuffIsActive(BuffType::Boost));

    EXPECT_TRUE(m->AddBuffTime(BuffType::Speed, 60));
    EXPECT_TRUE(m->AddBuffTime(BuffType::Boost, 60));
    // Speed extends its old end, 30 + 60 = 90 s. Boost counts from now, as adding to yesterday's
    // end would leave it still expired.
    EXPECT_EQ(LeftTicks(BuffType::Speed), 90 * kSecond);
    EXPECT_EQ(LeftTicks(BuffType::Boost), 60 * kSecond);
}

TEST_F(BuffTest, SecondsAreAddedToTheMillisecond) {
    InitAll();
    struct Case {
        double seconds;
        int64_t ticks;
    };
    // Seconds are rounded to whole milliseconds of 10,000 ticks: 0.4 ms gives nothing, 0.6 ms
    // gives one, and 1001.5 ms gives 1002.
    for (auto [seconds, ticks] :
         {Case{0.25, 2'500'000}, {0.0004, 0}, {0.0006, 10'000}, {1.0015, 10'020'000}}) {
        // Clears the end left by the previous case, which the new time would otherwise stack on.
        BuffManager::Instance()->GetBuffInfoByType(BuffType::Speed)->endTimeInfo->SetValue(0);
        BuffManager::Instance()->AddBuffTime(BuffType::Speed, seconds);
        EXPECT_EQ(LeftTicks(BuffType::Speed), ticks) << seconds;
    }
}

TEST_F(BuffTest, ActiveStrictlyBeforeItsEnd) {
    InitAll();
    BuffManager* m = BuffManager::Instance();
    m->AddBuffTime(BuffType::AddHealth, 2);
    // 19,999,999 of the 20,000,000 ticks pass, leaving exactly one.
    Clock::AdvanceSeconds(1.9999999);
    EXPECT_TRUE(m->CheckBuffIsActive(BuffType::AddHealth));
    Clock::AdvanceSeconds(0.0000001);
    EXPECT_EQ(LeftTicks(BuffType::AddHealth), 0);
    EXPECT_FALSE(m->CheckBuffIsActive(BuffType::AddHealth));
}

TEST_F(BuffTest, AddingTimeEmitsTheKind) {
    InitAll();
    std::vector<BuffType> seen;
    EventManager::Instance()->RegisterEvent<BuffType>(EventEnum::BuffInfoChange, this,
                                                      [&](BuffType t) { seen.push_back(t); });
    BuffManager::Instance()->AddBuffTime(BuffType::AddHealth, 10);
    BuffManager::Instance()->AddBuffTime(BuffType::AddHealth, 10);
    BuffManager::Instance()->AddBuffTime(BuffType::Capacity, 10);
    // Repeated additions are reported separately, and the unregistered Capacity emits nothing.
    EXPECT_EQ(seen, (std::vector<BuffType>{BuffType::AddHealth, BuffType::AddHealth}));
}

TEST_F(BuffTest, EndMomentSurvivesARestartAndTheBuffEndsOnTime) {
    int64_t end = 0;
    {
        BuffInfo before(BuffType::CriticalChance);
        before.AddBuffTime(3600);
        end = before.BuffEndTime();
        // Must come before the PlayerPrefs check below, which reads the stored text.
        Flush();
    } // the game closes
    EXPECT_EQ(PlayerPrefs::GetString("buff_CriticalChance"), std::to_string(end));
    Clock::AdvanceSeconds(1800); // half an hour away
    BuffInfo after(BuffType::CriticalChance);
    EXPECT_EQ(after.BuffEndTime(), end);
    EXPECT_TRUE(after.IsActive());
    // Of the 3600 s, 1800 went by while away. These 1799 leave one second, and the next step lands
    // exactly on the end, where the buff no longer counts as active.
    StepSeconds(1799.0f, 1.0f);
    EXPECT_TRUE(after.IsActive());
    Step(1, 1.0f);
    EXPECT_FALSE(after.IsActive());
}

TEST_F(BuffTest, HugeDurationsStayInsideTheCalendar) {
    InitAll();
    // Far more ticks than 64 bits can hold, so the end has to be clamped to the last calendar tick
    // instead of wrapping into the past.
    BuffManager::Instance()->AddBuffTime(BuffType::Boost, 1e300);
    EXPECT_EQ(BuffManager::Instance()->GetBuffInfoByType(BuffType::Boost)->BuffEndTime(), DateTime::MaxTicks);
    EXPECT_TRUE(BuffManager::Instance()->CheckBuffIsActive(BuffType::Boost));
}
