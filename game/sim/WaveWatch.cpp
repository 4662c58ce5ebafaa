#include "game/sim/WaveWatch.h"

#include <algorithm>

void WaveWatch::Observe(BattleState state, double health, double maxHealth) {
    now_ = maxHealth > 0 ? std::clamp(health / maxHealth, 0.0, 1.0) : 0.0;
    const bool playing = state == BattleState::PlayWave;
    if (playing && !playing_) waveStart_ = now_;
    playing_ = playing;
    // Only the fight counts (a defeat's End reads as the 0 it is); between
    // waves and before a restart refills it the rampart says nothing new.
    if (playing || state == BattleState::End) lowest_ = std::min(lowest_, now_);
}

double WaveWatch::TakeLowestHealth() {
    const double lowest = lowest_;
    lowest_ = playing_ ? now_ : 1.0;
    return lowest;
}
