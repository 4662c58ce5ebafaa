#pragma once
// The steps of the spin tutorial (the first, free spin).
#include "game/core/EnumNames.h"

enum class SpinGuideType {
    Init = 0,
    StartTurn = 1,
    End = 2,
};
ENUM_NAMES(SpinGuideType, Init, StartTurn, End);
