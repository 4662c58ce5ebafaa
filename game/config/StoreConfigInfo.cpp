/*
 * Registers a store offer and rejects one that cannot be priced, paid out or pictured.
 */
#include "game/config/StoreConfigInfo.h"

#include "game/config/ConfigRecordCheck.h"

#include <cmath>

REGISTER_ENUM(StoreType, GoldEarn, Buff_Attack, Buff_AttackTimes, Buff_Health, Buff_HealthRecovery,
              Buff_CriticalChance, Buff_CriticalHitDamage);
REGISTER_CONFIG_RECORD(StoreConfigInfo, ID, Cost, PrizeType, Num, Img, type);

std::string_view StoreConfigInfo::BadField() const {
    if (ID < 1) return "ID";
    // A cost of 0 passes; infinity and NaN do not.
    if (!std::isfinite(Cost) || Cost < 0) return "Cost";
    // Prices are paid in gold or diamonds.
    if (PrizeType != ::PrizeType::Gold && PrizeType != ::PrizeType::Diamond) return "PrizeType";
    if (Num <= 0) return "Num";
    // Only an empty name is caught here; whether SpriteConfig holds the picture is not looked up.
    if (Img.empty()) return "Img";
    return {};
}
