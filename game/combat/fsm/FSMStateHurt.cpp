/*
 * Waits for a deadline that the state does not set itself: it comes from the elapseTime given to
 * ChangeState, which stores it before OnEnter runs.
 */
#include "game/combat/fsm/FSMStateHurt.h"

#include "engine/Engine.h"
#include "game/combat/Enemy.h"
#include "game/combat/fsm/FSMStateID.h"

void FSMStateHurt::SetContext(Fighter* context) { wall_ = dynamic_cast<Enemy*>(context); }

bool FSMStateHurt::OnEnter() {
    IsRunning = true;
    return true;
}

void FSMStateHurt::OnUpdate() {
    if (!IsRunning) return;
    if (timeElapse - static_cast<float>(eng::Engine::Get().time().time()) > 0) return;
    Fighter* fighter = fsm->context;
    // Death is checked first so that a dead wall does not go back to idle; both changes are
    // forced.
    if (fighter->CheckIsDead())
        fighter->ChangeState(FSMStateID::FSMStateDead, true);
    else if (wall_)
        fighter->ChangeState(FSMStateID::FSMStateIdle, true);
}

bool FSMStateHurt::OnExit() {
    IsRunning = false;
    return true;
}
