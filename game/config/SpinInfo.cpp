/*
 * Registers a wheel slice with the loader and the content check, and rejects one that could not
 * pay out.
 */
#include "game/config/SpinInfo.h"

#include "game/config/ConfigRecordCheck.h"

// StoreConfigInfo has a PrizeType field too, but its own .cpp registers only StoreType.
REGISTER_ENUM(PrizeType, None, Gold, Diamond, Earnings);
REGISTER_CONFIG_RECORD(SpinInfo, ID, RewardEnum, RewardValue, Angle);
CONFIG_OPTIONAL_FIELDS(SpinInfo, Angle);

std::string_view SpinInfo::BadField() const {
    if (ID < 1) return "ID";
    // The wheel pays diamonds or seconds of production only.
    if (RewardEnum != PrizeType::Diamond && RewardEnum != PrizeType::Earnings) return "RewardEnum";
    if (RewardValue <= 0) return "RewardValue";
    return {};
}
