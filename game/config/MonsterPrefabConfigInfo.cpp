/*
 * Checks a monster record and derives a monster's combat numbers from the wave and the boss flag.
 * The integer divisions run before the conversion to float, so attack, health and gold climb in
 * steps rather than with each wave.
 */
#include "game/config/MonsterPrefabConfigInfo.h"

#include "engine/math/Mathf.h"
#include "game/config/ConfigRecordCheck.h"

REGISTER_CONFIG_RECORD(MonsterPrefabConfigInfo, ID, Prefab);

std::string_view MonsterPrefabConfigInfo::BadField() const {
    if (ID < 1) return "ID";
    if (!Prefab) return "Prefab";
    return {};
}

float MonsterPrefabConfigInfo::GetAttack(int wave, bool isBoss) {
    int w = wave - 1;
    // Boss at wave 141: w = 140, so 1.5 * (7 * 5) + 20 = 72.5.
    if (isBoss)
        return Mathf::Pow(1.5f, static_cast<float>(w / 100)) * static_cast<float>((w / 20) * 5) + 20.0f;
    return static_cast<float>(w / 100 + 4);
}

float MonsterPrefabConfigInfo::GetHealth(int wave, bool isBoss) {
    int w = wave - 1;
    // Boss at wave 61: w = 60, so 1.5 * (6 * 0.5 + 1) * 2000 = 12000.
    if (isBoss)
        return Mathf::Pow(1.5f, static_cast<float>(w / 50)) * (static_cast<float>(w / 10) * 0.5f + 1.0f) *
               2000.0f;
    return static_cast<float>((w / 2) * 5 + 50);
}

float MonsterPrefabConfigInfo::GetGold(int wave, bool isBoss) {
    int w = wave - 1;
    // Wave 131: w = 130, so 1.5 * 13 + 5 = 24.5, and 245 for a boss.
    float gold = Mathf::Pow(1.5f, static_cast<float>(w / 100)) * static_cast<float>(w / 10) + 5.0f;
    return isBoss ? gold * 10.0f : gold;
}

float MonsterPrefabConfigInfo::GetAttackTimes(int, bool) {
    return 2.0f;
}
float MonsterPrefabConfigInfo::GetAttackRange(int, bool) {
    return 1.0f;
}
float MonsterPrefabConfigInfo::GetMoveSpeed(int, bool isBoss) {
    return isBoss ? 1.0f : 2.0f;
}
