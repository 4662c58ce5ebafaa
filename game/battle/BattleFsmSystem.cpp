/*
 * Builds the battle machine for a world component: the states are created with a pointer to the
 * machine, added to it, and the first one is enabled.
 */
#include "game/battle/BattleFsmSystem.h"

#include "game/battle/BattleEndState.h"
#include "game/battle/BattleInitState.h"
#include "game/battle/BattleNextWaveState.h"
#include "game/battle/BattlePlayWaveState.h"
#include "game/battle/BattleShowWaveState.h"
#include "game/battle/WorldComponent.h"

// The owner's Data must be set by now, since worldInfo is read from it here.
BattleFsmSystem::BattleFsmSystem(WorldComponent* owner)
    : worldComponent(owner), worldInfo(owner ? owner->Data : nullptr) {
    logName = "BattleFsmSystem";
}

std::unique_ptr<BattleFsmSystem> BattleFsmSystem::CreateBattleFsmSystem(WorldComponent* worldComponent) {
    auto fsm = std::make_unique<BattleFsmSystem>(worldComponent);
    fsm->Add(std::make_unique<BattleInitState>(fsm.get()));
    fsm->Add(std::make_unique<BattleShowWaveState>(fsm.get()));
    fsm->Add(std::make_unique<BattlePlayWaveState>(fsm.get()));
    fsm->Add(std::make_unique<BattleNextWaveState>(fsm.get()));
    fsm->Add(std::make_unique<BattleEndState>(fsm.get()));
    // Must follow the Add calls: entering Init can transfer to ShowWave at once.
    fsm->Enable(BattleState::Init);
    return fsm;
}
