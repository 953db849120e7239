#pragma once

#include <memory>

#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

class BattleField;

// Creates the hero, then at its first update closes the loading page and waits idle.
class FSMStateLevelInit : public FSMState<BattleField> {
public:
    using FSMState<BattleField>::FSMState;

    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;
};
