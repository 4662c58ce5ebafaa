#pragma once
#include "game/core/Singleton.h"
#include "game/economy/FlyRewardType.h"
#include "game/economy/IFlyInterface.h"
#include "game/world/IProduceTimeInterface.h"

#include <vector>

// Flying rewards (stand-in until flying rewards land).
class FlyGoldMgr : public Singleton<FlyGoldMgr> {
public:
    void Init(IFlyInterface* fly, IProduceTimeInterface* produceTime, const std::vector<FlyRewardType>& kinds) {
        flyInterface = fly;
        produceTimeInterface = produceTime;
        this->kinds = kinds;
    }
    void OnUpdate() { ++updateCount; }
    IFlyInterface* flyInterface = nullptr;
    IProduceTimeInterface* produceTimeInterface = nullptr;
    std::vector<FlyRewardType> kinds;
    int updateCount = 0;
};
