#pragma once

#include "game/combat/Fighter.h"
#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

// A wall breaking and dying: after twice its death time it asks the combat manager to despawn it.
// The camera shakes where the wall stood.
class FSMStateDead : public FSMState<Fighter> {
public:
    using FSMState<Fighter>::FSMState;

    eng::Vec3 _destinationPosition;
    eng::Vec3 _startPosition;
    float _moveDauration = 0;
    float _moveElapseTime = 0;

    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;
};
