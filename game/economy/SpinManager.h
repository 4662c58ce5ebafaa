#pragma once
#include "game/core/Singleton.h"
#include "game/world/IProduceTimeInterface.h"

// The lucky spin (stand-in until the spin lands).
class SpinManager : public Singleton<SpinManager> {
public:
    void Init(IProduceTimeInterface* produceTime) { produceTimeInterface = produceTime; }
    void OnUpdate() { ++updateCount; }
    IProduceTimeInterface* produceTimeInterface = nullptr;
    int updateCount = 0;
};
