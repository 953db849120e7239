/*
 * Announces the battle result once, on entry, through the event manager. It has no update of its
 * own, so the level stays here until another caller changes the state.
 */
#include "game/combat/fsm/FSMStateLevelResult.h"

#include <string>

#include "engine/log/Log.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"

bool FSMStateLevelResult::OnEnter() {
    IsRunning = true;
    FrameWork::EventMgr::DispatchEvent(FrameWork::CoreEvent<int>(FrameWork::ECoreEventType::EID_BattleResult, 1));
    eng::log::Info(std::to_string(Index));
    return true;
}

bool FSMStateLevelResult::OnExit() {
    IsRunning = false;
    timeElapse = -1;
    eng::log::Info(std::to_string(Index) + " OnExit");
    return true;
}
