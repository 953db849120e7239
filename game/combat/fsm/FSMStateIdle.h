/*
 * Overrides entry alone, so the base hooks let the machine leave at any time.
 */
#pragma once

#include "game/combat/Fighter.h"
#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

// Standing still.
class FSMStateIdle : public FSMState<Fighter> {
public:
    using FSMState<Fighter>::FSMState;

    bool OnEnter() override;
};
