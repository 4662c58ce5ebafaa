#pragma once
// What the balance simulator reads of the rampart between two CSV rows: its
// health when the last wave began to be fought, and the lowest it fell to
// since the previous row, both as a share of the shown maximum (0 to 1).
//
// A rampart full at the start of every wave says the waves put no pressure
// on the player; a low start before a boss says the boss is a real test.
// Observe is called every frame with the battle's state; a wave begins when
// the battle enters PlayWave.
#include "game/battle/BattleState.h"

class WaveWatch {
public:
    // `health` and `maxHealth` as the base shows them; a maximum of 0 or
    // less reads as an empty rampart.
    void Observe(BattleState state, double health, double maxHealth);
    // The share at the start of the wave being fought (or the last one);
    // 1 before the first wave.
    double WaveStartHealth() const { return waveStart_; }
    // The lowest share seen in a fight (PlayWave, or End: 0) since the last
    // call, or 1 when there was none; then starts again.
    double TakeLowestHealth();

private:
    bool playing_ = false;
    double now_ = 1.0;
    double waveStart_ = 1.0;
    double lowest_ = 1.0;
};
