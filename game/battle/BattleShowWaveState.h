#pragma once
// Announces the wave for a second: the tip "Monsters incoming!" and the
// battle screen's wave counter. A boss wave's tip also names the boss, and
// the battle screen's boss bar appears, full, until the boss arrives.
#include "game/battle/BaseStateMachine.h"
#include "game/battle/BattleState.h"

class BattleFsmSystem;
class UIBossBar;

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

    // The monster-table id of the current wave's boss, 0 without one.
    int WaveBossID() const;

private:
    void ShowBossBar(UIBossBar* bar, int bossID) const;
};
