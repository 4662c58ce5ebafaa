#pragma once
// The rampart has fallen: the defeat window opens with the wave, the wave
// goes back to the world's first and the rampart stops recovering. The
// defeat window leaves the state (ReStartGame, to Init); when it cannot be
// made (its template is missing or broken) the world restarts by itself on
// the next frame, so a broken file never stops the game.
#include "game/battle/BaseStateMachine.h"
#include "game/battle/BattleState.h"

class BattleFsmSystem;

class BattleEndState : public BaseStateMachine<BattleState, BattleFsmSystem> {
public:
    explicit BattleEndState(BattleFsmSystem* machine) : BaseStateMachine(BattleState::End, machine) {}

    void OnEnterState() override;
    void OnUpdateState() override;

private:
    bool restartUnasked_ = false;
};
