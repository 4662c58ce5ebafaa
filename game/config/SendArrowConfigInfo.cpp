/*
 * Registers an arrow record and rejects an id below 1 or a missing model.
 */
#include "game/config/SendArrowConfigInfo.h"

#include "game/config/ConfigRecordCheck.h"

REGISTER_CONFIG_RECORD(SendArrowConfigInfo, ID, Prefab);

std::string_view SendArrowConfigInfo::BadField() const {
    if (ID < 1) return "ID";
    if (!Prefab) return "Prefab";
    return {};
}
