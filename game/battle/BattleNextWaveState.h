#pragma once
// The wave is won: the wave number goes up and, three seconds later, the
// next wave is announced. A wave beyond the world opens the world-cleared
// window instead, and the machine stays here until the battle is reloaded.
#include "game/battle/BaseStateMachine.h"
#include "game/battle/BattleState.h"

class BattleFsmSystem;

class BattleNextWaveState : public BaseStateMachine<BattleState, BattleFsmSystem> {
public:
    static constexpr float waitTime = 3.0f;

    explicit BattleNextWaveState(BattleFsmSystem* machine)
        : BaseStateMachine(BattleState::NextWave, machine) {}

    float currentTime = 0.0f;

    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override { currentTime = 0.0f; }

    // Whether the current wave lies beyond the machine's world.
    bool IsWorldFinished() const;
};
