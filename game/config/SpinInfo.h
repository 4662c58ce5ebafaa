#pragma once
// One slice of the lucky wheel: slice i is the i-th child of the wheel from 1.
#include "game/config/BaseConfig.h"
#include "game/economy/PrizeType.h"

class SpinInfo : public BaseConfig {
public:
    int ID = 0;
    // Earnings: gold worth RewardValue seconds of the current gold rate;
    // Diamond: RewardValue diamonds.
    PrizeType RewardEnum = PrizeType::None;
    int RewardValue = 0;
    float Angle = 0; // not read by the game (the wheel spaces slices evenly)

    int GetKey() const override { return ID; }
    std::string_view BadField() const override;
};
