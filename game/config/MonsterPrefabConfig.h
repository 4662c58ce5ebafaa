#pragma once
// The monster kinds and their models, pooled; the table also owns the pool
// of health bars.
#include "game/config/BasePoolConfigurationTable.h"
#include "game/config/MonsterPrefabConfigInfo.h"

class MonsterComponent;

class MonsterPrefabConfig : public BasePoolConfigurationTable<MonsterPrefabConfigInfo, MonsterComponent> {
public:
    static constexpr int kMonsterProgressCount = 9;
    Ref<BasePoolComponent>
        monsterProgressPool; // health bars (General.MonsterProgress) under the world canvas

    // The base pools, then the health-bar pool of 9.
    void InitPool(int defaultCount) override;
};
