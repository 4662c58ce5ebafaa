#pragma once
// The current world, the base and the tutorial managers (stand-in until the
// world and progression land).
#include "game/core/Singleton.h"
#include "game/economy/IFlyInterface.h"
#include "game/world/IProduceTimeInterface.h"

class LoadComponent {
public:
    void InitData() { ++initDataCount; }
    int initDataCount = 0;
};

class ClientInfo : public IFlyInterface {};

class WorldManager : public Singleton<WorldManager>, public IProduceTimeInterface {
public:
    void Init() { initialised = true; }
    // Loads the world's scenery into the battle scene.
    void LoadComponent() { ++loadCount; }
    void OnUpdate() { ++updateCount; }
    double ProduceSpeedSec() override { return 0.5; }
    ClientInfo* GetClientInfo() { return &clientInfo; }

    ::LoadComponent loadComponent;
    ClientInfo clientInfo;
    bool initialised = false;
    int loadCount = 0;
    int updateCount = 0;
};
