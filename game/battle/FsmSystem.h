#pragma once
// A small state machine over an enumeration of state ids. It owns its
// states; one of them is current once Enable has picked it.
//
//   Update          transfers when CheckTransferState names a state, then
//                   runs the current state's per-frame step
//   TransferState   exit the current state, enter the new one; ignored for
//                   the current id or an id without a state
//
// A state may transfer from inside its own enter or update step: the new
// state is current before its OnEnterState runs.
#include "engine/core/Format.h"
#include "game/battle/IState.h"
#include "game/core/EnumNames.h"
#include "game/core/LogClass.h"

#include <map>
#include <memory>

template <typename TId> class FsmSystem : public LogClass {
public:
    ~FsmSystem() override = default;

    // Adds a state under its id; a missing state, or a second state with an
    // id already present, is ignored.
    void Add(std::unique_ptr<IState<TId>> state) {
        if (!state) return;
        TId id = state->Id();
        if (_stateDic.count(id)) return;
        _stateDic.emplace(id, std::move(state));
    }

    // Removes the state of that id, if any. Removing the current state
    // leaves the machine without one until the next Enable.
    void Remove(TId id) {
        auto it = _stateDic.find(id);
        if (it == _stateDic.end()) return;
        if (it->second.get() == _currentState) _currentState = nullptr;
        _stateDic.erase(it);
    }

    // Makes the state of `id` current and enters it (the state that was
    // current is not exited). False when no state has that id.
    bool Enable(TId id) {
        auto it = _stateDic.find(id);
        if (it == _stateDic.end()) return false;
        _currentStateId = id;
        _currentState = it->second.get();
        _currentState->OnEnterState();
        return true;
    }

    virtual void Update() {
        TId next{};
        if (CheckTransferState(next)) TransferState(next);
        if (_currentState) _currentState->OnUpdateState();
    }

    // No machine of the game transfers by itself.
    virtual bool CheckTransferState(TId& id) {
        (void)id;
        return false;
    }

    void TransferState(TId id) {
        if (_currentState && id == _currentStateId) return;
        auto it = _stateDic.find(id);
        if (it == _stateDic.end()) return;
        if (_currentState) _currentState->OnExitState();
        _currentStateId = id;
        _currentState = it->second.get();
        _currentState->OnEnterState();
    }

    // The state of `id`, or nullptr after the error "not find {0} in _stateDic".
    IState<TId>* GetState(TId id) const {
        auto it = _stateDic.find(id);
        if (it != _stateDic.end()) return it->second.get();
        ErrLog(Format("not find {0} in _stateDic", EnumName(id)));
        return nullptr;
    }

    TId Id() const { return _currentStateId; }
    IState<TId>* CurrentState() const { return _currentState; }

protected:
    std::map<TId, std::unique_ptr<IState<TId>>> _stateDic;
    TId _currentStateId{};
    IState<TId>* _currentState = nullptr;
};
