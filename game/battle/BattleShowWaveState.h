#pragma once
// Announces the wave for a second: the tip "Monsters incoming!" and the
// battle screen's wave counter.
#include "game/battle/BaseStateMachine.h"
#include "game/battle/BattleState.h"

class BattleFsmSystem;

class BattleShowWaveState : public BaseStateMachine<BattleState, BattleFsmSystem> {
public:
    static constexpr float waitTime = 1.0f;
    static constexpr const char* TipText = "Monsters incoming!";

    explicit BattleShowWaveState(BattleFsmSystem* machine)
        : BaseStateMachine(BattleState::ShowWave, machine) {}

    float currentTime = 0.0f;

    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;
};
