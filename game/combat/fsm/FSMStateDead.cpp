/*
 * Starts a fighter's death on entry and, for an Enemy, waits out a deadline before handing it to
 * CombatMgr for removal. Any other fighter only plays the clip and stays in this state.
 */
#include "game/combat/fsm/FSMStateDead.h"

#include "engine/Engine.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/Enemy.h"
#include "game/skill/FxMgr.h"

namespace {

float Now() { return static_cast<float>(eng::Engine::Get().time().time()); }

}  // namespace

bool FSMStateDead::OnEnter() {
    IsRunning = true;
    Fighter* fighter = fsm->context;
    if (auto* enemy = dynamic_cast<Enemy*>(fighter)) {
        // A death time of 0.5 s gives a deadline 1 s from now.
        timeElapse = Now() + 2 * enemy->GetDeadTime();
        _startPosition = enemy->curPos;
        FxMgr::Instance().Spawn_Shaker_NormalAttack(_startPosition);
    }
    fighter->DoAnimator("Dead", false, 0);
    return true;
}

void FSMStateDead::OnUpdate() {
    _moveElapseTime += eng::Engine::Get().time().deltaTime();
    if (Now() - timeElapse <= 0) return;
    // This stays the last step, so nothing here touches the state after the removal.
    if (auto* enemy = dynamic_cast<Enemy*>(fsm->context)) CombatMgr::Instance().DeadRemove(enemy);
}

bool FSMStateDead::OnExit() {
    IsRunning = false;
    timeElapse = -1;
    return true;
}
