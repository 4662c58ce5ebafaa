#pragma once
// The flying gifts' clock and choice. Once the base says gifts have started
// (an arrow above level 5), every 60 seconds of battle without a gift in
// flight a kind is drawn from the offered list, leaving out buffs already
// running and Coin while the production rate is 0, and the gift window is
// told to launch it (event FlyReward). A Coin gift's gold (30 minutes of
// production) is fixed when the gift is chosen. The count stops while a gift
// flies or its offer is open and starts again when either ends (isFly false).
//
// Declined offers wait 15 seconds in WaitMainFlyInfoList (oldest first) and
// are announced with AddWaitMainFlyInfo; taking the reward of a kind ends its
// waiting offers at once. Nothing here is saved.
#include "game/core/Singleton.h"
#include "game/economy/FlyRewardType.h"
#include "game/economy/IFlyInterface.h"
#include "game/economy/WaitMainFlyInfo.h"
#include "game/world/IProduceTimeInterface.h"

#include <memory>
#include <vector>

enum class BuffType;

namespace FlyGold {

class FlyGoldMgr : public Singleton<FlyGoldMgr> {
public:
    // Seconds between gifts.
    static constexpr float FLYITEMTIME = 60.0f;

    void Init(IFlyInterface* flyInterface, IProduceTimeInterface* produceTimeInterface,
              const std::vector<FlyRewardType>& typeList);

    // Every frame in battle: the waiting offers' clocks, then the gift clock.
    void OnUpdate();
    // Draws a kind that can be offered now and launches it; nothing when none can.
    void RandomShowFlyReward();
    // Launches a gift of the kind unless one is in flight.
    void SetFlyInfo(FlyRewardType flyRewardType);
    // A declined offer (with the gold it offered): waits 15 s; announced
    // with AddWaitMainFlyInfo.
    void AddWaitMainType(FlyRewardType flyRewardType, double gold = 0.0);
    // The reward of the kind was taken: its waiting offers end now.
    void GetFlyType(FlyRewardType flyRewardType);
    // Whether a declined offer of the kind is still waiting.
    bool HasWaitMainType(FlyRewardType flyRewardType) const;

    FlyRewardType CurrentType() const { return currentType; }
    double FreeGold() const { return reward; }
    bool IsFly() const { return isFly; }
    // The gift flew away or its offer closed: the count to the next one starts.
    void SetIsFly(bool value) { isFly = value; }
    IFlyInterface* FlyInterface() const { return flyInterface; }
    IProduceTimeInterface* ProduceTimeInterface() const { return produceTimeInterface; }

    // The buff a kind grants (None for Coin and the kinds that grant none).
    static BuffType BuffOf(FlyRewardType flyRewardType);

    float currentTime = 0.0f; // seconds counted towards the next gift
    FlyRewardType currentType = FlyRewardType::None;
    double reward = 0.0;
    std::vector<FlyRewardType> typeList;
    bool isFly = false;
    std::vector<std::shared_ptr<WaitMainFlyInfo>> WaitMainFlyInfoList;

private:
    bool CanOffer(FlyRewardType flyRewardType) const;

    IFlyInterface* flyInterface = nullptr;
    IProduceTimeInterface* produceTimeInterface = nullptr;
};

} // namespace FlyGold
