#pragma once
// Waits until the battle can start: hero 1 unlocked and carrying an arrow.
// Entering returns every monster to its pool and readies the rampart.
#include "game/battle/BaseStateMachine.h"
#include "game/battle/BattleState.h"

class BattleFsmSystem;

class BattleInitState : public BaseStateMachine<BattleState, BattleFsmSystem> {
public:
    explicit BattleInitState(BattleFsmSystem* machine) : BaseStateMachine(BattleState::Init, machine) {}

    void OnEnterState() override;
    void OnUpdateState() override { CheckStart(); }

private:
    void CheckStart();
};
