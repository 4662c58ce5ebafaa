#pragma once
// The battle machine: Init, ShowWave, PlayWave, NextWave and End, driven
// every frame by the world component that owns it.
#include "game/battle/BattleState.h"
#include "game/battle/FsmSystem.h"

#include <memory>

class WorldComponent;
class WorldInfo;

class BattleFsmSystem : public FsmSystem<BattleState> {
public:
    explicit BattleFsmSystem(WorldComponent* owner);

    // A machine for the component (its world becomes worldInfo) with the
    // five states, already entered into Init.
    static std::unique_ptr<BattleFsmSystem> CreateBattleFsmSystem(WorldComponent* worldComponent);

    WorldComponent* worldComponent = nullptr; // owns the machine
    WorldInfo* worldInfo = nullptr;           // belongs to the world manager
};
