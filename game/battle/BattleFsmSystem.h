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

    // A timed state that ends inside a frame hands the rest of that frame to
    // the state it transfers to, which starts its own clock with it: the
    // pauses between waves then last as long at any step.
    void TransferState(BattleState id, float carried) {
        carried_ = carried;
        FsmSystem::TransferState(id);
        carried_ = 0.0f;
    }
    using FsmSystem::TransferState;
    // While a state is entered: the time handed to it (0 after a plain transfer).
    float carriedTime() const { return carried_; }

private:
    float carried_ = 0.0f;
};
