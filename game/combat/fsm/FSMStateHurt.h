#pragma once

#include "game/combat/Fighter.h"
#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

class Enemy;

// A wall flinching from a hit; the machine sets the deadline to its hurt time. It then dies or
// stands idle again.
class FSMStateHurt : public FSMState<Fighter> {
public:
    using FSMState<Fighter>::FSMState;

    bool flag = false;

    void SetContext(Fighter* context) override;
    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;

private:
    // The machine's context as a wall, found once: a wall under blows is hurt nearly every frame.
    Enemy* wall_ = nullptr;
};
