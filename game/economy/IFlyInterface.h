#pragma once
// What the flying gifts ask the base: whether they have started (an arrow
// above level 5 is owned), how many seconds of production or of a buff a
// kind is worth, and a kind's ratio.
#include "game/economy/FlyRewardType.h"

class IFlyInterface {
public:
    virtual ~IFlyInterface() = default;
    virtual bool IsFlyStart() const = 0;
    virtual float GetFlyBuffTime(FlyRewardType flyType) const = 0;
    virtual float GetFlyRatio(FlyRewardType flyType) const = 0;
};
