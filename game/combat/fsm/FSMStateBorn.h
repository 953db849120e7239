#pragma once

#include "game/combat/Fighter.h"
#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

// The victory pose a fighter starts in (a wall ignores the clip): after 2 s the hero looks for the
// next wall, a wall stands idle.
class FSMStateBorn : public FSMState<Fighter> {
public:
    using FSMState<Fighter>::FSMState;
    static constexpr float kDuration = 2;

    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;
};
