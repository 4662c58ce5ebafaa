#pragma once
// How a window closes; None hides it at once.
#include "game/core/EnumNames.h"

enum class CloseEffectEnum {
    None = 0,
    ToTop = 1,
    ToBottom = 2,
    ToLeft = 3,
    ToRight = 4,
    ToCenter = 5,
    ToCenterAndFadeOut = 6,
    FadeOut = 7,
};
ENUM_NAMES(CloseEffectEnum, None, ToTop, ToBottom, ToLeft, ToRight, ToCenter, ToCenterAndFadeOut, FadeOut);
