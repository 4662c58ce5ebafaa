#pragma once
#include "game/core/Singleton.h"
#include "game/economy/IOfflineInterface.h"
#include "game/world/IProduceTimeInterface.h"

// Offline earnings (stand-in until offline earnings land).
class OffLineManager : public Singleton<OffLineManager> {
public:
    void Init(IOfflineInterface* offline, IProduceTimeInterface* produceTime) {
        offlineInterface = offline;
        produceTimeInterface = produceTime;
    }
    void CheckOfflineInfo() { ++checks; }
    IOfflineInterface* offlineInterface = nullptr;
    IProduceTimeInterface* produceTimeInterface = nullptr;
    int checks = 0;
};
