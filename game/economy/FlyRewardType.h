#pragma once
#include "game/core/EnumNames.h"
enum class FlyRewardType { Coin, Speed, Boost, AutoCollect };
ENUM_NAMES(FlyRewardType, Coin, Speed, Boost, AutoCollect);
