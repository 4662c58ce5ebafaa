#pragma once
// The store's offers.
#include "game/config/BaseConfigurationTable.h"
#include "game/config/StoreConfigInfo.h"

#include <vector>

class StoreConfig : public BaseConfigurationTable<StoreConfigInfo> {
public:
    // The buff offers (type name beginning with "Buff"), in table order.
    std::vector<const StoreConfigInfo*> GetBuffStoreList() const;
    // The GoldEarn offers, in table order.
    std::vector<const StoreConfigInfo*> GetGoldStoreList() const;
};
