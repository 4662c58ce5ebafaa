#include "game/config/WorldInfoConfig.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_DATA_ASSET(WorldInfoConfig, tableList);

const WorldInfoConfigInfo* WorldInfoConfig::GetConfigInfoByKey(int key) const {
    int n = static_cast<int>(tableList.size());
    // C++'s remainder takes the sign of the dividend.
    int lookup = n > 0 ? (key - 1) % n + 1 : key;
    return BaseConfigurationTable::GetConfigInfoByKey(lookup);
}
