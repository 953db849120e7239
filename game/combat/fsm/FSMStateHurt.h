#pragma once

#include "game/combat/Fighter.h"
#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

// A wall flinching from a hit; the machine sets the deadline to its hurt time. It then dies or
// stands idle again.
class FSMStateHurt : public FSMState<Fighter> {
public:
    using FSMState<Fighter>::FSMState;

    bool flag = false;

    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;
};
