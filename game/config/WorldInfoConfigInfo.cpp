/*
 * Registers a world record and rejects an id below 1 or an empty scenery reference.
 */
#include "game/config/WorldInfoConfigInfo.h"

#include "game/config/ConfigRecordCheck.h"

REGISTER_CONFIG_RECORD(WorldInfoConfigInfo, WorldID, WorldPrefab);

std::string_view WorldInfoConfigInfo::BadField() const {
    if (WorldID < 1) return "WorldID";
    if (!WorldPrefab) return "WorldPrefab";
    return {};
}
