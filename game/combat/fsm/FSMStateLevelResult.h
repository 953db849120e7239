#pragma once

#include <memory>

#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

class BattleField;

// The end of a battle with a result: tells the hero (payload 1 sends him idle). Nothing leads here
// yet.
class FSMStateLevelResult : public FSMState<BattleField> {
public:
    using FSMState<BattleField>::FSMState;

    bool OnEnter() override;
    bool OnExit() override;
};
