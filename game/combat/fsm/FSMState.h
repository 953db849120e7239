#pragma once

#include <cstdint>

#include "engine/Engine.h"

template <class T>
class FSMSystem;

// Base of every state of a machine whose context is a T. The hooks say yes and do nothing; a state
// overrides what it needs and reaches the context as fsm->context.
template <class T>
class FSMState {
public:
    explicit FSMState(FSMSystem<T>& owner) : fsm(&owner) {}
    virtual ~FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // The state's id in its machine, written when it is added.
    int32_t Index = 0;
    // Between the state's own OnEnter and OnExit; each state keeps it itself.
    bool IsRunning = false;
    // A deadline or time stamp in game seconds, as each state defines it; -1 until set.
    float timeElapse = -1;
    FSMSystem<T>* fsm;

    virtual void Reset() {}
    // The deadline time seconds from now.
    virtual void SetTimeElapse(float time) { timeElapse = static_cast<float>(eng::Engine::Get().time().time()) + time; }
    virtual void SetContext(T* /*context*/) {}
    // Asked of the running state before the machine leaves it for targetIndex.
    virtual bool CanInterrupt(int32_t /*targetIndex*/) { return true; }
    // Asked of a state before the machine enters it.
    virtual bool TryChange() { return true; }
    virtual bool OnEnter() { return true; }
    // false keeps the machine in this state, even against a forced change.
    virtual bool OnExit() { return true; }
    virtual void OnUpdate() {}
    virtual void Dispose() {}
};
