#pragma once

#include <memory>

#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

class BattleField;

// Waiting for the battle to start (or after it stopped), ticking every 0.1 s.
class FSMStateLevelIdle : public FSMState<BattleField> {
public:
    using FSMState<BattleField>::FSMState;

    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;
};
