#pragma once
// One kind of timed buff: the moment of the local clock at which it ends,
// persisted under "buff_" + the kind's name, so a buff keeps running while
// the game is closed and survives restarts. A stored end of 0 means the buff
// never ran.
#include "game/battle/BuffType.h"
#include "game/core/LogClass.h"
#include "game/save/SaveValues.h"

#include <cstdint>
#include <memory>

namespace Buff {

class BuffInfo : public LogClass {
public:
    explicit BuffInfo(BuffType buffType);

    BuffType type;
    std::unique_ptr<SaveLongData> endTimeInfo;

    // The stored end moment, in local-clock ticks.
    int64_t BuffEndTime() const { return endTimeInfo->Data(); }
    // Active while the local clock is strictly before the end moment.
    bool IsActive() const;
    bool IsActive(int64_t nowTicks) const { return nowTicks < BuffEndTime(); }
    // Lengthens the buff by `second` seconds (rounded to the millisecond):
    // from its end when it is still running, from now when it has run out.
    // Emits BuffInfoChange with the kind. Always true.
    bool AddBuffTime(double second);
};

} // namespace Buff
