#pragma once

#include <memory>

#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

class BattleField;

// Loads the chapter's scene; once it is in and at least minElapse seconds have passed, binds the
// scene's camera and indicators, opens the main menu and goes on to create the hero.
class FSMStateLevelPrepare : public FSMState<BattleField> {
public:
    using FSMState<BattleField>::FSMState;

    float timeElapseMin = -1;
    float minElapse = 2;

    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;

private:
    // Lets a scene load that reports back after the machine is gone find nothing to touch.
    std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
};
