#pragma once
// One declined gift offer waiting on the battle screen for 15 seconds, from
// which the offer can be opened again.
#include "game/economy/FlyRewardType.h"

#include <algorithm>

namespace FlyGold {

class WaitMainFlyInfo {
public:
    static constexpr float MainWaitFlyTime = 15.0f;

    explicit WaitMainFlyInfo(FlyRewardType type, double reward_ = 0.0) : Type(type), reward(reward_) {}

    FlyRewardType Type;
    float currentWaitTime = 0.0f; // seconds since the offer was declined
    double reward = 0.0;          // the gold a declined Coin offer still pays

    float leftTime() const { return std::max(0.0f, MainWaitFlyTime - currentWaitTime); }
};

} // namespace FlyGold
