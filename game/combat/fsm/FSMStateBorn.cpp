/*
 * Holds a fighter in its opening pose for kDuration, then picks the next state by the fighter's
 * type. Here timeElapse is the moment of entry, not a deadline.
 */
#include "game/combat/fsm/FSMStateBorn.h"

#include "engine/Engine.h"
#include "game/combat/Player.h"
#include "game/combat/fsm/FSMStateID.h"

namespace {

float Now() { return static_cast<float>(eng::Engine::Get().time().time()); }

}  // namespace

bool FSMStateBorn::OnEnter() {
    IsRunning = true;
    timeElapse = Now();
    fsm->context->DoAnimator("Victory", false, 0.5f);
    return true;
}

void FSMStateBorn::OnUpdate() {
    if (Now() - timeElapse <= kDuration) return;
    Fighter* fighter = fsm->context;
    // The change is unforced; if the target refuses, the time stamp stands and the next update
    // asks again.
    fighter->ChangeState(dynamic_cast<Player*>(fighter) ? FSMStateID::FSMStateAutoFindTarget : FSMStateID::FSMStateIdle, false);
}

bool FSMStateBorn::OnExit() {
    IsRunning = false;
    return true;
}
