#pragma once
// One state of a state machine, identified by a value of TId.
template <typename TId> class IState {
public:
    virtual ~IState() = default;
    virtual TId Id() const = 0;
    virtual void OnEnterState() = 0;
    virtual void OnUpdateState() = 0;
    virtual void OnExitState() = 0;
};
