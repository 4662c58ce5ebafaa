#pragma once
// How the finger shows a tutorial step: a tap at one point, a drag from one
// point to another (repeated), or a drag back and forth.
#include "game/core/EnumNames.h"

enum class FingerGuideMethod {
    None = 0,
    GuidePress = 1,
    GuideMove = 2,
    GuideMoveRepeating = 3,
};
ENUM_NAMES(FingerGuideMethod, None, GuidePress, GuideMove, GuideMoveRepeating);
