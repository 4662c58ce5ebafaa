#pragma once
// The steps of the touch tutorial (tapping monsters).
#include "game/core/EnumNames.h"

enum class TouchGuideType {
    None = 0,
    TouchPlayMonster = 1,
    End = 2,
};
ENUM_NAMES(TouchGuideType, None, TouchPlayMonster, End);
