/*
 * Picks the store's offers by type, keeping table order.
 */
#include "game/config/StoreConfig.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_DATA_ASSET(StoreConfig, tableList);

std::vector<const StoreConfigInfo*> StoreConfig::GetBuffStoreList() const {
    // The pointers lead into tableList, so they hold only while that list is neither resized nor
    // reloaded.
    std::vector<const StoreConfigInfo*> list;
    // The test is on the type's name, so a new StoreType listed under a name beginning with "Buff"
    // joins without a change here.
    for (const StoreConfigInfo& offer : tableList)
        if (EnumName(offer.type).starts_with("Buff")) list.push_back(&offer);
    return list;
}

std::vector<const StoreConfigInfo*> StoreConfig::GetGoldStoreList() const {
    std::vector<const StoreConfigInfo*> list;
    for (const StoreConfigInfo& offer : tableList)
        if (offer.type == StoreType::GoldEarn) list.push_back(&offer);
    return list;
}
