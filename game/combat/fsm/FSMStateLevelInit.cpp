#include "game/combat/fsm/FSMStateLevelInit.h"

#include "engine/Engine.h"
#include "game/combat/BattleField.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"

bool FSMStateLevelInit::OnEnter() {
    IsRunning = true;
    CombatMgr::Instance().InitPlayerMgr();
    return true;
}

void FSMStateLevelInit::OnUpdate() {
    // The deadline is never set here (it stays -1), so this holds at the first update.
    if (static_cast<float>(eng::Engine::Get().time().time()) - timeElapse <= 0.1f) return;
    FrameWork::UIMgr::Instance().Close(FrameWork::EUIPageID::UILoading);
    fsm->context->ChangeState(LevelFSMStateID::FSMStateLevelIdle, false);
}

bool FSMStateLevelInit::OnExit() {
    IsRunning = false;
    return true;
}
