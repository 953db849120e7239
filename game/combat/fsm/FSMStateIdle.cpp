/*
 * Plays the idle clip on entry; IsRunning is left untouched.
 */
#include "game/combat/fsm/FSMStateIdle.h"

bool FSMStateIdle::OnEnter() {
    fsm->context->DoAnimator("Idle", false, 0);
    return true;
}
