#pragma once
// The base of a state: its id and the machine it belongs to, both fixed at
// creation. Entering and leaving do nothing unless a state says otherwise;
// every state supplies its per-frame step.
#include "game/battle/IState.h"
#include "game/core/LogClass.h"

template <typename TId, typename TFsm> class BaseStateMachine : public IState<TId>, public LogClass {
public:
    BaseStateMachine(TId id, TFsm* machine) : _id(id), fsm(machine) {}

    TId Id() const override { return _id; }
    void OnEnterState() override {}
    void OnExitState() override {}
    void OnUpdateState() override = 0;

protected:
    TId _id;
    TFsm* fsm; // the machine; it owns this state and outlives it
};
