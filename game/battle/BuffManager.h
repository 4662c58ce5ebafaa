#pragma once
// The registry of timed buffs: one BuffInfo per registered kind. The battle
// and the merge board only ask whether a kind is active; rewards and the
// store add time to it. A kind that was not registered (None, Capacity) is
// answered with the warning "buffType:{0} is not find" and no effect.
#include "game/battle/BuffInfo.h"
#include "game/battle/BuffType.h"
#include "game/core/Singleton.h"

#include <map>
#include <memory>
#include <vector>

namespace Buff {

class BuffManager : public Singleton<BuffManager> {
public:
    // The kinds the game registers at start-up (rewards, the store and the
    // wheel give time to these).
    static inline const std::vector<BuffType> kGameBuffs = {BuffType::Speed,
                                                            BuffType::Boost,
                                                            BuffType::AutoCollect,
                                                            BuffType::CriticalChance,
                                                            BuffType::CriticalHitDamage,
                                                            BuffType::AddHealth,
                                                            BuffType::AddHealRecovery};

    // Creates and registers a BuffInfo for every kind in the list (each reads
    // its stored end moment). A kind already registered keeps its record.
    void Init(const std::vector<BuffType>& buffList);

    bool CheckBuffIsActive(BuffType buffType);
    // Lengthens the buff by `second` seconds; false for an unregistered kind.
    bool AddBuffTime(BuffType buffType, double second);
    // The record of the kind, or nullptr.
    BuffInfo* GetBuffInfoByType(BuffType buffType);

    std::map<BuffType, std::unique_ptr<BuffInfo>> dict;

private:
    BuffInfo* Find(BuffType buffType);
};

} // namespace Buff
