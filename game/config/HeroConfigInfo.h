#pragma once
// One hero: its model and its combat numbers at level 0 and per level.
#include "engine/scene/Node.h"
#include "game/config/BasePoolConfig.h"
#include "game/config/SkillType.h"

#include <string>

class HeroConfigInfo : public BasePoolConfig {
public:
    int ID = 0;                  // the hero id, 1 to 8
    Ref<Node> Prefab;            // the hero model on the rampart
    float InitLevelCost = 0;     // not read by the game
    float LevellValue = 0;       // not read by the game
    float InitAttack = 0;        // attack at level 0
    float AddAttack = 0;         // attack added per level
    float AttackTimes = 0;       // seconds between two shots (> 0)
    float AttackRange = 0;       // reach along the battle axis
    float CriticalChance = 0;    // probability of a critical hit, 0 to 1
    float CriticalHitDamage = 0; // damage multiplier of a critical hit
    float SkillConvertLevel = 0; // hero levels per skill level (> 0)
    float SkillValue = 0;        // skill effect per skill level
    ::SkillType SkillType = ::SkillType::None;

    int GetKey() const override { return ID; }
    std::string GetPoolKey() const override { return std::to_string(ID); }
    Node* GetPrefab() const override { return Prefab.get(); }
    std::string_view BadField() const override;
};
