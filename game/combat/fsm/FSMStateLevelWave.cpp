/*
 * Polls CombatMgr at a fixed interval and has it spawn a wave when one is needed.
 */
#include "game/combat/fsm/FSMStateLevelWave.h"

#include "engine/Engine.h"
#include "game/combat/CombatMgr.h"

namespace {

float Now() { return static_cast<float>(eng::Engine::Get().time().time()); }

}  // namespace

bool FSMStateLevelWave::OnEnter() {
    IsRunning = true;
    // A stamp of now, not now plus the interval, makes the first check due as soon as the clock
    // moves on.
    timeElapse = Now();
    return true;
}

void FSMStateLevelWave::OnUpdate() {
    if (Now() - timeElapse <= 0) return;
    timeElapse = Now() + kCheckInterval;
    CombatMgr& combat = CombatMgr::Instance();
    if (combat.CheckNeedSpawnEnemy()) combat.SpawnWaveEnemy();
}

bool FSMStateLevelWave::OnExit() {
    IsRunning = false;
    timeElapse = -1;
    return true;
}
