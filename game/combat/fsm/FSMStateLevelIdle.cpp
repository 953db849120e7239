/*
 * Keeps a time stamp that restarts once more than 0.1 s has passed. It never changes the state
 * itself, so the level stays here until ChangeState is called from elsewhere.
 */
#include "game/combat/fsm/FSMStateLevelIdle.h"

#include "engine/Engine.h"

namespace {

float Now() { return static_cast<float>(eng::Engine::Get().time().time()); }

}  // namespace

bool FSMStateLevelIdle::OnEnter() {
    IsRunning = true;
    timeElapse = Now();
    return true;
}

void FSMStateLevelIdle::OnUpdate() {
    if (Now() - timeElapse > 0.1f) timeElapse = Now();
}

bool FSMStateLevelIdle::OnExit() {
    IsRunning = false;
    timeElapse = -1;
    return true;
}
