/*
 * Stores the moment a cooldown ends rather than the time left, and works out the seconds on each
 * query. Save entries are made when a placement is first asked for.
 */
#include "game/economy/AdStandIn.h"

#include "engine/core/Clock.h"

AdStandIn::AdStandIn() { isRewardAdAvailable = std::make_unique<SaveBoolData>(SaveKey, true); }

SaveLongData& AdStandIn::CooldownEnd(AdWatchType placement) {
    auto it = cooldownEnds.find(placement);
    if (it == cooldownEnds.end())
        it = cooldownEnds
                 .emplace(placement, std::make_unique<SaveLongData>(
                                         std::string(CooldownKeyPrefix) + EnumName(placement), int64_t{0},
                                         SaveRange<int64_t>{DateTime::MinTicks, DateTime::MaxTicks}))
                 .first;
    return *it->second;
}

int AdStandIn::SecondsUntilAvailable(AdWatchType placement) {
    if (!HasCooldown(placement)) return 0;
    SaveLongData& end = CooldownEnd(placement);
    const int64_t now = Clock::NowTicks();
    const int64_t longest = static_cast<int64_t>(CooldownSeconds) * DateTime::TicksPerSecond;
    // The shortened end is written back so that the countdown moves on from there; limiting only
    // the result would hold it at 180 until the clock caught up.
    if (end.Data() - now > longest) end.SetValue(now + longest);
    const int64_t left = end.Data() - now;
    if (left <= 0) return 0;
    // Rounds up, so 0.2 s left gives 1 and 0 means the placement is back, which
    // IsRewardAdAvailable relies on.
    return static_cast<int>((left + DateTime::TicksPerSecond - 1) / DateTime::TicksPerSecond);
}

bool AdStandIn::IsRewardAdAvailable(AdWatchType placement) {
    return IsRewardAdAvailable() && SecondsUntilAvailable(placement) == 0;
}

void AdStandIn::StartCooldown(AdWatchType placement) {
    if (!HasCooldown(placement)) return;
    CooldownEnd(placement).SetValue(Clock::NowTicks() +
                                    static_cast<int64_t>(CooldownSeconds) * DateTime::TicksPerSecond);
}
