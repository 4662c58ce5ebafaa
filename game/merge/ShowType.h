#pragma once
// What an arrow model is used for: on the board or a hero slot (Normal), or
// as the display copy of the arrow-level window (Show). Informational only.
#include "game/core/EnumNames.h"

enum class ShowType {
    Normal = 0,
    Show = 1,
};
ENUM_NAMES(ShowType, Normal, Show);
