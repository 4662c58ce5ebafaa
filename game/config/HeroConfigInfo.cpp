/*
 * Declares the hero record's fields and skill names to the loader and the content check, and
 * rejects a record the game cannot play with. BadField stops at the first bad field, so a record
 * with several bad values gets one error.
 */
#include "game/config/HeroConfigInfo.h"

#include "game/config/ConfigRecordCheck.h"

#include <cmath>

REGISTER_ENUM(SkillType, None, AddAttack, AddAttackTimes, AddGold, AddHealth, AddHealthRecovery,
              AddCriticalChance, AddCriticalHitDamage, AddDiamond);
REGISTER_CONFIG_RECORD(HeroConfigInfo, ID, Prefab, InitLevelCost, LevellValue, InitAttack, AddAttack,
                       AttackTimes, AttackRange, CriticalChance, CriticalHitDamage, SkillConvertLevel,
                       SkillValue, SkillType);
CONFIG_OPTIONAL_FIELDS(HeroConfigInfo, InitLevelCost, LevellValue);

std::string_view HeroConfigInfo::BadField() const {
    // The range tests need this first: every ordered comparison with NaN is false, so a test such
    // as v < 0 alone would let NaN through.
    auto finite = [](float v) { return std::isfinite(v); };
    if (ID < 1) return "ID";
    if (!Prefab) return "Prefab";
    if (!finite(InitAttack) || InitAttack < 0) return "InitAttack";
    if (!finite(AddAttack) || AddAttack < 0) return "AddAttack";
    // Shots come every AttackTimes seconds: 0 would fire every frame.
    if (!finite(AttackTimes) || AttackTimes <= 0) return "AttackTimes";
    if (!finite(AttackRange) || AttackRange <= 0) return "AttackRange";
    if (!finite(CriticalChance) || CriticalChance < 0 || CriticalChance > 1) return "CriticalChance";
    // A multiplier below 1 would make a critical hit weaker than a plain one; 1 itself passes.
    if (!finite(CriticalHitDamage) || CriticalHitDamage < 1) return "CriticalHitDamage";
    // The skill level divides the hero level by it.
    if (!finite(SkillConvertLevel) || SkillConvertLevel <= 0) return "SkillConvertLevel";
    if (!finite(SkillValue) || SkillValue < 0) return "SkillValue";
    return {};
}
