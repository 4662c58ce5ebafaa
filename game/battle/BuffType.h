/*
 * Numbers the buff kinds and pairs each with its text name; BuffInfo builds its save key from that
 * name ("buff_Speed"), so changing one detaches the end time already stored under it.
 */
#pragma once
#include "game/core/EnumNames.h"

enum class BuffType {
    None = 0,
    AutoCollect = 1,
    Boost = 2,
    Speed = 3,
    Capacity = 5,
    CriticalChance = 6,
    CriticalHitDamage = 7,
    AddHealth = 8,
    AddHealRecovery = 9,
};
ENUM_NAMES_LIST(BuffType, {BuffType::None, "None"}, {BuffType::AutoCollect, "AutoCollect"}, {BuffType::Boost, "Boost"},
                {BuffType::Speed, "Speed"}, {BuffType::Capacity, "Capacity"}, {BuffType::CriticalChance, "CriticalChance"},
                {BuffType::CriticalHitDamage, "CriticalHitDamage"}, {BuffType::AddHealth, "AddHealth"},
                {BuffType::AddHealRecovery, "AddHealRecovery"});
