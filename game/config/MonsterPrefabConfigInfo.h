#pragma once
// A monster kind and its model. Records 1 to 3 are ordinary monsters, higher
// ids are bosses. The monsters' numbers are not content: they follow from the
// wave number (counted from 1 over the whole game) and the boss flag, in
// single precision with truncating integer divisions.
#include "engine/scene/Node.h"
#include "game/config/BasePoolConfig.h"

#include <string>

class MonsterPrefabConfigInfo : public BasePoolConfig {
public:
    int ID = 0;
    Ref<Node> Prefab;

    int GetKey() const override { return ID; }
    std::string GetPoolKey() const override { return std::to_string(ID); }
    Node* GetPrefab() const override { return Prefab.get(); }
    std::string_view BadField() const override;

    // With w = wave - 1:
    static float GetAttack(int wave, bool isBoss);      // (w/100)+4; boss 1.5^(w/100)*((w/20)*5)+20
    static float GetHealth(int wave, bool isBoss);      // (w/2)*5+50; boss 1.5^(w/50)*((w/10)*0.5+1)*2000
    static float GetGold(int wave, bool isBoss);        // 1.5^(w/100)*(w/10)+5; boss ten times that
    static float GetAttackTimes(int wave, bool isBoss); // 2 seconds between hits
    static float GetAttackRange(int wave, bool isBoss); // 1
    static float GetMoveSpeed(int wave, bool isBoss);   // 2 units per second; boss 1
};
