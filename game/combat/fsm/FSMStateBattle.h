#pragma once

#include "game/combat/Fighter.h"
#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

class Player;

// One attack action of the hero: its clip plays, the blow lands once when the hit time is crossed
// and the model freezes for the hit pause; when the action is over the hero plans again.
class FSMStateBattle : public FSMState<Fighter> {
public:
    using FSMState<Fighter>::FSMState;

    float _hitFrameTime = 0;  // time left until the blow

    void SetContext(Fighter* context) override;
    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;

private:
    // The machine's context as the hero, found once: the state runs every frame of a fight.
    Player* hero_ = nullptr;
};
