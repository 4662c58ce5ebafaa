#pragma once
// One of the eight heroes: its unlock flag, its level, the level of the arrow
// it carries and its combat numbers, with the skill bonuses of the heroes
// and the active buffs folded in. Persisted under "HeroInfo_{id}_level",
// "HeroInfo_{id}_arrowAttackData" and "HeroInfo_{id}_unlock".
//
// Numbers are single precision. A hero whose record is missing from the hero
// table (a content error, logged by the table) has every number 0.
#include "game/config/HeroConfigInfo.h"
#include "game/core/LogClass.h"
#include "game/save/SaveValues.h"
#include "game/world/LevelInfo.h"

#include <memory>

class ClientInfo;

class HeroInfo : public LogClass {
public:
    static constexpr int MaxSkillLv = 20;

    // Reads the record of `heroID` and the three persisted values. `client`
    // is the base that owns the hero (skills of the other heroes, arrows on
    // the board, the unlock pass); it outlives the hero.
    HeroInfo(int heroID, ClientInfo* client);

    int HeroID() const { return heroID; }
    bool IsUnlock() const { return isUnlockData->Data(); }
    // The level of the carried arrow, 0 = none.
    int ArrowID() const { return arrowAttackData->Data(); }

    // Unlocks the hero once the highest arrow level owned reaches its entry
    // of the base's unlock list; emits Factory_UnlockPlant then.
    void CheckUnlock();
    // Gives the hero an arrow of another level (a drag onto the hero). False
    // for a level of 0 or less or a locked hero. Emits HeroArrowIDChange.
    bool SetArrowID(int arrowID);
    // Raises the carried arrow by one level (a merge onto the hero), running
    // the base's unlock pass at a new highest level. False for a locked hero
    // or beyond level 20. Emits HeroArrowIDChange.
    bool LevelUpArrow();
    // Developer shortcut: unlocks at once and emits Factory_UnlockPlant.
    void GM_Unlock();

    float GetBaseAttack() const;
    float GetAttack() const;
    float GetBaseAttackTimes() const;
    float GetAttackTimes() const;
    float GetBaseCriticalChance() const;
    float GetCriticalChance() const;
    float GetBaseCriticalHitDamage() const;
    float GetCriticalHitDamage() const;
    float GetAttackRange() const;
    int GetSkillLevel() const;
    float GetSkillValue() const;

    // The damage of one shot, with the critical roll (one draw of the
    // engine's generator).
    float AttackTargetDamageValue(bool& isCritical) const;

    // The hero level's price, 10 x 1.2^(level - 1) in single precision.
    static double GetLevelCost(int level);

    const HeroConfigInfo* configInfo = nullptr;
    std::unique_ptr<LevelInfo> HeroLevelInfo;
    std::unique_ptr<SaveIntData> arrowAttackData;
    std::unique_ptr<SaveBoolData> isUnlockData;

private:
    int heroID;
    ClientInfo* client;
};
