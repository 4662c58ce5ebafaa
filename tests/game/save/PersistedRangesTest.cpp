// Every value the running game persists says which values it accepts from
// the store, so nothing read from a save goes unchecked. A number added
// without its range fails here, naming its key.
#include "game/ui/GameUITest.h"

#include "game/economy/AdStandIn.h"
#include "game/economy/AdWatchType.h"
#include "game/save/BaseSaveData.h"
#include "game/save/LocalSave.h"

#include <string>

namespace {
class PersistedRangesTest : public BattleUITest {};
} // namespace

TEST_F(PersistedRangesTest, EveryPersistedValueOfTheRunningGameDeclaresWhatItAccepts) {
    // The advert cooldowns are bound on first use.
    AdStandIn::Instance()->StartCooldown(AdWatchType::AddRunner);
    const auto& list = LocalSave::Instance()->list;
    ASSERT_GT(list.size(), 40u) << "the battle binds the wave, gold, heroes, seats, buffs, guides, ...";
    std::string undeclared;
    for (const BaseSaveData* value : list)
        if (value->ValidValues().empty()) undeclared += " " + value->key();
    EXPECT_EQ(undeclared, "") << "persisted numbers without a declared range";
}

TEST_F(PersistedRangesTest, TheSpinResetMomentIsADate) {
    // A reset moment before the calendar's start cannot come from play: the
    // daily spins are reset and the moment is now again.
    Engine::Reset();
    Resources::SetRoot(StagedAssets::Root());
    PlayerPrefs::SetString("spinLastResetTickData", "-5");
    PlayerPrefs::SetInt("adPlayCountData", 0);
    GameBoot::CreateFirstScene();
    for (int i = 0; i < 60 && GameStateMgr::Instance()->CurState() != GameState::Battle; ++i)
        Step();
    Step(2);
    EXPECT_EQ(PlayerPrefs::GetString("repaired:spinLastResetTickData"), "-5");
    EXPECT_GT(std::stoll(PlayerPrefs::GetString("spinLastResetTickData")), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("adPlayCountData"), 10);
}
