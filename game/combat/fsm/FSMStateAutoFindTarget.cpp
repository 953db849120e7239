/*
 * Plans one move of the hero on entry and carries it out frame by frame. LogicForwardMove either
 * hands over to the battle state at once or fixes a start, an end and a deadline.
 * LogicForwardMoveUpdate slides the hero between the two until the deadline, then asks for the
 * battle state.
 */
#include "game/combat/fsm/FSMStateAutoFindTarget.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/combat/Player.h"
#include "game/combat/fsm/FSMStateID.h"

namespace {

float Now() { return static_cast<float>(eng::Engine::Get().time().time()); }

}  // namespace

// The cast gives null for a fighter that is not a Player, and the state then plans and moves
// nothing.
void FSMStateAutoFindTarget::SetContext(Fighter* context) { hero_ = dynamic_cast<Player*>(context); }

// Only an unforced change asks this, so a forced one still reaches the hurt state.
bool FSMStateAutoFindTarget::CanInterrupt(int32_t targetIndex) { return targetIndex != FSMStateID::FSMStateHurt; }

bool FSMStateAutoFindTarget::TryChange() { return !(_moveElapseTime > 0 && _moveElapseTime < _forwardRecruitFrame); }

bool FSMStateAutoFindTarget::OnEnter() {
    IsRunning = true;
    LogicForwardMove();
    return true;
}

void FSMStateAutoFindTarget::LogicForwardMove() {
    Player* hero = hero_;
    if (!hero) return;
    _startPosition = hero->curPos;
    const float d = hero->GetIdleForwordDistance();
    _maxDuration = hero->GetForwardMaxDuration();
    _moveElapseTime = 0;
    if (d <= hero->GetAtkRange()) {
        // In reach: the blow starts now; what follows only touches this state, which no longer runs.
        if (hero->CheckCanFight()) hero->ChangeState(FSMStateID::FSMStateBattle, false);
    } else {
        hero->DoAnimator("Walk", true, 0.05f);
        _destinationPosition = _startPosition + eng::Vec3{hero->faceLeft ? -d : d, 0, 0};
        _moveDauration = hero->GetLogicMoveDuration(_destinationPosition);
    }
    // The longer time wins: a 0.4 s walk with a 1 s action ends at 1 s, the hero waiting at the
    // end point.
    timeElapse = Now() + std::max(_moveDauration, _maxDuration);
}

void FSMStateAutoFindTarget::OnUpdate() { LogicForwardMoveUpdate(); }

void FSMStateAutoFindTarget::LogicForwardMoveUpdate() {
    Player* hero = hero_;
    if (!hero) return;
    _moveElapseTime += eng::Engine::Get().time().deltaTime();
    if (Now() - timeElapse <= 0) {
        // A duration of zero counts as arrived, which avoids the division; the clamp holds the
        // hero at the end point once the walk is over.
        const float t = _moveDauration > 0 ? std::clamp(_moveElapseTime / _moveDauration, 0.0f, 1.0f) : 1.0f;
        hero->LogicMoveUpdate(eng::Lerp(_startPosition, _destinationPosition, t));
        return;
    }
    hero->DoAnimator("Idle", true, 0.05f);
    hero->ChangeState(FSMStateID::FSMStateBattle, false);
}

bool FSMStateAutoFindTarget::OnExit() {
    IsRunning = false;
    _moveDauration = 0.001f;
    _moveElapseTime = 0;
    return true;
}
