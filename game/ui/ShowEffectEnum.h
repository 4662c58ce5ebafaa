#pragma once
// How a window opens. The misspelt FormCenterAndFadeIn is the name templates use.
#include "game/core/EnumNames.h"

enum class ShowEffectEnum {
    None = 0,
    FromTop = 1,
    FromBottom = 2,
    FromLeft = 3,
    FromRight = 4,
    FromCenter = 5,
    FormCenterAndFadeIn = 6,
    FadeIn = 7,
};
ENUM_NAMES(ShowEffectEnum, None, FromTop, FromBottom, FromLeft, FromRight, FromCenter, FormCenterAndFadeIn,
           FadeIn);
