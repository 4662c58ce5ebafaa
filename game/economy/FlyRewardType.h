#pragma once
// The kinds of flying gift. Coin, AutoCollect, Boost and Speed are offered;
// AddItem and AddCapacity are never offered; Test is a developer gift that
// opens nothing.
#include "game/core/EnumNames.h"

enum class FlyRewardType {
    None = 0,
    Coin = 1,
    AutoCollect = 2,
    Boost = 3,
    Speed = 4,
    AddItem = 5,
    AddCapacity = 6,
    Test = 7,
};
ENUM_NAMES(FlyRewardType, None, Coin, AutoCollect, Boost, Speed, AddItem, AddCapacity, Test);
