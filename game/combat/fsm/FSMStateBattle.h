#pragma once

#include "game/combat/Fighter.h"
#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

// One attack action of the hero: its clip plays, the blow lands once when the hit time is crossed
// and the model freezes for the hit pause; when the action is over the hero plans again.
class FSMStateBattle : public FSMState<Fighter> {
public:
    using FSMState<Fighter>::FSMState;

    float _hitFrameTime = 0;  // time left until the blow

    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;
};
