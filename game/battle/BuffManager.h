#pragma once
// The registry of timed buffs (stand-in until the buff records land).
#include "game/battle/BuffType.h"
#include "game/core/Singleton.h"

#include <vector>

namespace Buff {
class BuffManager : public Singleton<BuffManager> {
public:
    void Init(const std::vector<BuffType>& kinds) { registered = kinds; }
    std::vector<BuffType> registered;
};
} // namespace Buff
