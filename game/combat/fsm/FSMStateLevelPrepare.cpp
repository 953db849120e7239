/*
 * Starts the scene load on entry and lets the load's callback bring the deadline forward; OnUpdate
 * only watches that deadline, then sets up camera and menu and moves on.
 */
#include "game/combat/fsm/FSMStateLevelPrepare.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/combat/BattleField.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"

namespace {

float Now() { return static_cast<float>(eng::Engine::Get().time().time()); }

// Until the scene reports back.
constexpr float kFarDeadline = 10000;

}  // namespace

bool FSMStateLevelPrepare::OnEnter() {
    IsRunning = true;
    // Set before the load starts, so a callback that runs at once is not overwritten.
    timeElapse = Now() + kFarDeadline;
    timeElapseMin = Now() + minElapse;
    std::weak_ptr<const char> alive = life_;
    FrameWork::ResMgr::Instance().LoadSceneAsync(CombatMgr::Instance().GetSceneID(), [this, alive] {
        if (alive.expired()) return;
        // Entered at 10 s with minElapse 2, a load done at 11 s gives 12 s, one done at 15 s gives
        // 15 s.
        timeElapse = std::max(timeElapseMin, Now());
    });
    return true;
}

void FSMStateLevelPrepare::OnUpdate() {
    if (Now() - timeElapse <= 0.1f) return;
    BattleField* field = fsm->context;
    field->InitCamera();
    FrameWork::UIMgr::Instance().Open(FrameWork::EUIPageID::UIMainMenuPanel);
    field->ChangeState(LevelFSMStateID::FSMStateLevelInit, false);
}

bool FSMStateLevelPrepare::OnExit() {
    IsRunning = false;
    timeElapse = -1;
    // The machine calls OnExit before it switches curState, so ToString still gives this state's
    // id.
    eng::log::Info(fsm->ToString() + " OnExit");
    return true;
}
