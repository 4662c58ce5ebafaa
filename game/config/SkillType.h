#pragma once
// The skill a hero brings (its effect is worked out by the hero's numbers).
#include "game/core/EnumNames.h"

enum class SkillType {
    None = 0,
    AddAttack = 1,
    AddAttackTimes = 2,
    AddGold = 3,
    AddHealth = 4,
    AddHealthRecovery = 5,
    AddCriticalChance = 6,
    AddCriticalHitDamage = 7,
    AddDiamond = 8,
};
ENUM_NAMES(SkillType, None, AddAttack, AddAttackTimes, AddGold, AddHealth, AddHealthRecovery,
           AddCriticalChance, AddCriticalHitDamage, AddDiamond);
