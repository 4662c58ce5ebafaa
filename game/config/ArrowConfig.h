#pragma once
// The arrow levels (keys 1 to 20) and their board models, pooled; the table
// also owns the pool of level labels.
#include "game/config/ArrowConfigInfo.h"
#include "game/config/BasePoolConfigurationTable.h"

class ArrowComponent;

class ArrowConfig : public BasePoolConfigurationTable<ArrowConfigInfo, ArrowComponent> {
public:
    static constexpr int kArrowLevelCount = 14;
    Ref<BasePoolComponent> arrowLevel; // level labels (General.ArrowLb) under the world canvas

    // The base pools, then the label pool of 14.
    void InitPool(int defaultCount) override;
};
