/*
 * Takes a monster's combat numbers from the static formulas of MonsterPrefabConfigInfo, given the
 * wave and the boss flag.
 */
#include "game/battle/MonsterInfo.h"

#include "game/config/MonsterPrefabConfigInfo.h"

// health can copy maxHealth because maxHealth is declared, and so initialised, before it.
MonsterInfo::MonsterInfo(int spawnWave, bool isBoss)
    : wave(spawnWave), attack(MonsterPrefabConfigInfo::GetAttack(spawnWave, isBoss)),
      maxHealth(MonsterPrefabConfigInfo::GetHealth(spawnWave, isBoss)), health(maxHealth),
      gold(MonsterPrefabConfigInfo::GetGold(spawnWave, isBoss)),
      attackTimes(MonsterPrefabConfigInfo::GetAttackTimes(spawnWave, isBoss)),
      attackRange(MonsterPrefabConfigInfo::GetAttackRange(spawnWave, isBoss)),
      moveSpeed(MonsterPrefabConfigInfo::GetMoveSpeed(spawnWave, isBoss)) {}
