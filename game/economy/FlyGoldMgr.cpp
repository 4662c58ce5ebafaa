/*
 * Runs the clock that offers flying rewards and keeps a list of rewards waiting with a time limit.
 * OnUpdate drives both: it ages the list, then, while no offer is out, counts towards the next
 * one. RandomShowFlyReward picks among the kinds that CanOffer allows, and SetFlyInfo records the
 * choice and announces it by event.
 */
#include "game/economy/FlyGoldMgr.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BuffManager.h"
#include "game/battle/BuffType.h"
#include "game/core/EventManager.h"

#include <algorithm>
#include <array>

namespace FlyGold {

// Both interfaces are kept as plain pointers and not owned, so they must outlive their use here;
// the type list is copied.
void FlyGoldMgr::Init(IFlyInterface* flyInterface_, IProduceTimeInterface* produceTimeInterface_,
                      const std::vector<FlyRewardType>& typeList_) {
    flyInterface = flyInterface_;
    produceTimeInterface = produceTimeInterface_;
    typeList = typeList_;
}

BuffType FlyGoldMgr::BuffOf(FlyRewardType flyRewardType) {
    switch (flyRewardType) {
    case FlyRewardType::AutoCollect: return BuffType::AutoCollect;
    case FlyRewardType::Boost: return BuffType::Boost;
    case FlyRewardType::Speed: return BuffType::Speed;
    default: return BuffType::None;
    }
}

void FlyGoldMgr::OnUpdate() {
    if (!flyInterface || !flyInterface->IsFlyStart()) return;
    const float dt = Time::deltaTime;
    // Runs backwards so that an erase shifts only entries already visited.
    for (size_t i = WaitMainFlyInfoList.size(); i-- > 0;) {
        WaitMainFlyInfo& info = *WaitMainFlyInfoList[i];
        info.currentWaitTime += dt;
        if (info.leftTime() <= 0.0f) WaitMainFlyInfoList.erase(WaitMainFlyInfoList.begin() + static_cast<long>(i));
    }
    // While an offer is out its clock stands still, though the waiting list above keeps ageing.
    if (isFly) return;
    currentTime += dt;
    // If nothing can be offered, currentTime keeps growing and the pick is tried again on the next
    // frame.
    if (currentTime >= FLYITEMTIME) RandomShowFlyReward();
}

bool FlyGoldMgr::CanOffer(FlyRewardType flyRewardType) const {
    // A coin reward is production speed times a duration, so without production it would be worth
    // nothing.
    if (flyRewardType == FlyRewardType::Coin)
        return produceTimeInterface && produceTimeInterface->ProduceSpeedSec() > 0.0;
    const BuffType buff = BuffOf(flyRewardType);
    if (buff == BuffType::None) return true;
    return !Buff::BuffManager::Instance()->CheckBuffIsActive(buff);
}

void FlyGoldMgr::RandomShowFlyReward() {
    // At most a handful of kinds: a fixed array keeps the retry on every
    // frame (while nothing can be offered) free of allocations.
    std::array<FlyRewardType, 8> open{};
    int count = 0;
    for (FlyRewardType type : typeList)
        if (count < static_cast<int>(open.size()) && CanOffer(type)) open[static_cast<size_t>(count++)] = type;
    if (count == 0) return;
    // The upper bound is exclusive: with two kinds open, the index is 0 or 1.
    SetFlyInfo(open[static_cast<size_t>(Random::Range(0, count))]);
}

// A call before the time is up leaves the count at 0 rather than below it.
void FlyGoldMgr::SetFlyInfo(FlyRewardType flyRewardType) {
    if (isFly) return;
    // The count keeps what ran past the minute, so gifts come at the same
    // times whatever the frame length.
    currentTime = std::max(0.0f, currentTime - FLYITEMTIME);
    currentType = flyRewardType;
    reward = 0.0;
    if (flyRewardType == FlyRewardType::Coin && produceTimeInterface && flyInterface)
        reward = produceTimeInterface->ProduceSpeedSec() * flyInterface->GetFlyBuffTime(flyRewardType);
    // The type, reward and flag are set before the event, so its handlers can read them.
    isFly = true;
    EventManager::Instance()->EmitEvent(EventEnum::FlyReward);
}

void FlyGoldMgr::AddWaitMainType(FlyRewardType flyRewardType, double gold) {
    // Shared with the event's receivers, whose handle stays valid after the list drops the entry.
    auto info = std::make_shared<WaitMainFlyInfo>(flyRewardType, gold);
    WaitMainFlyInfoList.push_back(info);
    EventManager::Instance()->EmitEvent(EventEnum::AddWaitMainFlyInfo, info);
}

void FlyGoldMgr::GetFlyType(FlyRewardType flyRewardType) {
    // Uses up the wait instead of erasing; OnUpdate removes the entry later, and until then
    // HasWaitMainType skips it by its leftTime.
    for (auto& info : WaitMainFlyInfoList)
        if (info->Type == flyRewardType) info->currentWaitTime = WaitMainFlyInfo::MainWaitFlyTime;
}

bool FlyGoldMgr::HasWaitMainType(FlyRewardType flyRewardType) const {
    for (const auto& info : WaitMainFlyInfoList)
        if (info->Type == flyRewardType && info->leftTime() > 0.0f) return true;
    return false;
}

} // namespace FlyGold
