#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/fsm/FSMState.h"

// A small finite state machine over a context it does not own (the battlefield for the level flow,
// a fighter for its actions). The machine owns its states; the owner fills it with AddState, starts
// it with a first ChangeState and runs OnUpdate once per frame.
//
// A state may change its own machine from inside OnEnter or OnUpdate: the nested change is complete
// when ChangeState returns, and the caller goes on as a state that no longer runs.
template <class T>
class FSMSystem {
public:
    explicit FSMSystem(T* owner) : context(owner) {}
    FSMSystem(const FSMSystem&) = delete;
    FSMSystem& operator=(const FSMSystem&) = delete;

    T* context;
    FSMState<T>* curState = nullptr;
    // The state that ran before the last change that took effect.
    FSMState<T>* preState = nullptr;

    // false for no state or an index already taken (the first state stays). Adding enters nothing.
    bool AddState(int32_t index, std::unique_ptr<FSMState<T>> state) {
        if (!state || GetState(index)) return false;
        state->SetContext(context);
        state->Index = index;
        fsmStates.push_back(std::move(state));
        return true;
    }

    // Disposes and drops the state. The machine forgets it as running or previous state too: it no
    // longer exists.
    void RemoveState(int32_t index) {
        for (auto it = fsmStates.begin(); it != fsmStates.end(); ++it) {
            if ((*it)->Index != index) continue;
            (*it)->Dispose();
            if (curState == it->get()) curState = nullptr;
            if (preState == it->get()) preState = nullptr;
            fsmStates.erase(it);
            return;
        }
    }

    FSMState<T>* GetState(int32_t index) const {
        for (const auto& state : fsmStates)
            if (state->Index == index) return state.get();
        return nullptr;
    }

    // Leaves the running state for the state index. Forcing skips only the questions (CanInterrupt
    // of the running state, TryChange of the target); a running state whose OnExit says no still
    // keeps the machine. With elapseTime > 0 the target's deadline is set before it enters. The
    // result is the target's OnEnter, though the change has taken effect either way.
    bool ChangeState(int32_t index, bool bForce = false, float elapseTime = 0) {
        if (curState && !bForce && !curState->CanInterrupt(index)) return false;
        FSMState<T>* target = GetState(index);
        if (!target) return false;
        if (!bForce && !target->TryChange()) return false;
        if (curState && !curState->OnExit()) return false;
        preState = curState;
        curState = target;
        if (elapseTime > 0) target->SetTimeElapse(elapseTime);
        return target->OnEnter();
    }

    // Whether the running state may be left now; true when none runs.
    bool TryChange() const { return !curState || curState->TryChange(); }

    void OnUpdate() {
        if (curState) curState->OnUpdate();
    }

    // Ends the machine without leaving the running state (no OnExit) and forgets its context.
    void Dispose() {
        curState = nullptr;
        preState = nullptr;
        for (auto& state : fsmStates) state->Dispose();
        fsmStates.clear();
        context = nullptr;
    }

    // The running state's id for log lines; empty when none runs.
    std::string ToString() const { return curState ? std::to_string(curState->Index) : std::string(); }

private:
    std::vector<std::unique_ptr<FSMState<T>>> fsmStates;
};
