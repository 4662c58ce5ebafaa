#pragma once
// The kinds of currency a reward or a price is counted in. Earnings is gold
// worth a number of seconds of the current production rate; the gold store
// does not handle it directly.
#include "game/core/EnumNames.h"

enum class PrizeType {
    None = 0,
    Gold = 1,
    Diamond = 2,
    Earnings = 3,
};
ENUM_NAMES(PrizeType, None, Gold, Diamond, Earnings);
