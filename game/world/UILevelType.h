#pragma once
// The kind of an upgrade row.
#include "game/core/EnumNames.h"

enum class UILevelType {
    None = 0,
    ArrowCreateLevel = 1,
    Blood = 2,
    BloodRecovery = 3,
    HeroInfo = 4,
};
ENUM_NAMES(UILevelType, None, ArrowCreateLevel, Blood, BloodRecovery, HeroInfo);
