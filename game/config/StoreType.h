#pragma once
// The store's offers: gold for seconds of production, or one of six buffs.
#include "game/core/EnumNames.h"

enum class StoreType {
    GoldEarn = 0,
    Buff_Attack = 1,
    Buff_AttackTimes = 2,
    Buff_Health = 3,
    Buff_HealthRecovery = 4,
    Buff_CriticalChance = 5,
    Buff_CriticalHitDamage = 6,
};
ENUM_NAMES(StoreType, GoldEarn, Buff_Attack, Buff_AttackTimes, Buff_Health, Buff_HealthRecovery,
           Buff_CriticalChance, Buff_CriticalHitDamage);
