#pragma once

#include "game/combat/Fighter.h"
#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMSystem.h"

class Player;

// The hero plans his next move: a blow at once when the wall ahead is in reach, else a walk up to
// it. He strikes no earlier than one action length after the plan.
class FSMStateAutoFindTarget : public FSMState<Fighter> {
public:
    using FSMState<Fighter>::FSMState;

    eng::Vec3 _destinationPosition;
    eng::Vec3 _startPosition;
    float _moveDauration = 0;
    float _moveElapseTime = 0;
    float _maxDuration = 0;
    float _forwardHitFrameTime = 0;
    float _forwardRecruitFrame = 0;

    void SetContext(Fighter* context) override;
    bool CanInterrupt(int32_t targetIndex) override;
    bool TryChange() override;
    bool OnEnter() override;
    void OnUpdate() override;
    bool OnExit() override;

private:
    void LogicForwardMove();
    void LogicForwardMoveUpdate();

    // The machine's context as the hero, found once: the state runs every frame of a walk.
    Player* hero_ = nullptr;
};
