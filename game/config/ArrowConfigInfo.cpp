/*
 * Names the first unusable field: a key below 1, then an unset template.
 */
#include "game/config/ArrowConfigInfo.h"

#include "game/config/ConfigRecordCheck.h"

REGISTER_CONFIG_RECORD(ArrowConfigInfo, ID, Prefab);

std::string_view ArrowConfigInfo::BadField() const {
    if (ID < 1) return "ID";
    if (!Prefab) return "Prefab";
    return {};
}
