/*
 * Runs two clocks set on entry: _hitFrameTime counts down by frame time to the blow, while
 * timeElapse is the game time at which the action ends. OnUpdate serves the blow first, so one due
 * in the last frame still lands before the hero plans again.
 */
#include "game/combat/fsm/FSMStateBattle.h"

#include "engine/Engine.h"
#include "game/combat/Player.h"
#include "game/combat/fsm/FSMStateID.h"

namespace {

float Now() { return static_cast<float>(eng::Engine::Get().time().time()); }

}  // namespace

void FSMStateBattle::SetContext(Fighter* context) { hero_ = dynamic_cast<Player*>(context); }

bool FSMStateBattle::OnEnter() {
    IsRunning = true;
    Player* hero = hero_;
    if (!hero) return true;
    hero->DoChargeMoveForwardPlayAnimator();
    timeElapse = Now() + hero->GetForwardMaxDuration();
    _hitFrameTime = hero->GetAttackHitFrame();
    return true;
}

void FSMStateBattle::OnUpdate() {
    Player* hero = hero_;
    if (!hero) return;
    const float p = _hitFrameTime;
    const float dt = eng::Engine::Get().time().deltaTime();
    _hitFrameTime = p - dt;
    // True only in the frame that crosses zero: 0.02 left and a 0.03 s frame give -0.01 and
    // strike, and the next frame starts below zero. A hit time of 0 on entry never strikes.
    if (p > 0 && p - dt <= 0) {
        hero->DoChargeAttack();
        hero->DoAnimatorHitFramePause(hero->GetCurActionHitFramePause());
    }
    if (timeElapse - Now() < 0) hero->ChangeState(FSMStateID::FSMStateAutoFindTarget, false);
}

bool FSMStateBattle::OnExit() {
    IsRunning = false;
    timeElapse = -1;
    return true;
}
