#include "game/battle/BuffInfo.h"

#include "engine/core/Clock.h"
#include "game/core/EventManager.h"

#include <algorithm>
#include <cmath>

namespace Buff {

namespace {
constexpr int64_t kTicksPerMs = DateTime::TicksPerSecond / 1000;

// `from` moved by `second` seconds in whole milliseconds, rounded half away
// from zero as the platform's date arithmetic does, and held inside the
// calendar so that an absurd duration cannot wrap the end moment around.
int64_t AddSeconds(int64_t from, double second) {
    if (std::isnan(second)) return from;
    double ms = second * 1000.0;
    ms += ms >= 0.0 ? 0.5 : -0.5;
    constexpr double kRangeMs = static_cast<double>(DateTime::MaxTicks / kTicksPerMs);
    if (ms >= kRangeMs) return DateTime::MaxTicks;
    if (ms <= -kRangeMs) return DateTime::MinTicks;
    int64_t moved = from + static_cast<int64_t>(ms) * kTicksPerMs;
    return std::clamp(moved, DateTime::MinTicks, DateTime::MaxTicks);
}
} // namespace

BuffInfo::BuffInfo(BuffType buffType)
    : type(buffType), endTimeInfo(std::make_unique<SaveLongData>("buff_" + EnumName(buffType), int64_t{0},
                                                                 SaveRange<int64_t>{0, DateTime::MaxTicks})) {}

bool BuffInfo::IsActive() const {
    return IsActive(Clock::NowTicks());
}

bool BuffInfo::AddBuffTime(double second) {
    int64_t end = endTimeInfo->Data();
    int64_t now = Clock::NowTicks();
    int64_t newEnd;
    if (end < now) {
        newEnd = AddSeconds(now, second);
    } else {
        newEnd = AddSeconds(end, second);
        Log("endDate:" + std::to_string(newEnd));
    }
    endTimeInfo->SetValue(newEnd);
    EventManager::Instance()->EmitEvent(EventEnum::BuffInfoChange, type);
    return true;
}

} // namespace Buff
