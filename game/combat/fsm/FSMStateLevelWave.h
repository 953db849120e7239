#pragma once

#include <memory>

#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

class BattleField;

// The battle: every 0.5 s, when only the hero is left on the line, the next wave is spawned.
class FSMStateLevelWave : public FSMState<BattleField> {
public:
    using FSMState<BattleField>::FSMState;
    static constexpr float kCheckInterval = 0.5f;

    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;
};
