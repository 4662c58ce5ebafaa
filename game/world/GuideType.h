/*
 * Gives each tutorial step a fixed number; HeroInfo's SetArrowID completes ReplaceArrow, and
 * ENUM_NAMES has to list every step again by name.
 */
#pragma once
// The steps of the main tutorial.
#include "game/core/EnumNames.h"

enum class GuideType {
    None = 0,
    AddArrow = 1,
    AddHeroArrow = 2,
    ReplaceArrow = 3,
    LevelUpHero = 4,
    LevelRampart = 5,
    LevelArrow = 6,
    End = 7,
};
ENUM_NAMES(GuideType, None, AddArrow, AddHeroArrow, ReplaceArrow, LevelUpHero, LevelRampart, LevelArrow, End);
