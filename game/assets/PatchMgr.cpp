#include "game/assets/PatchMgr.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"

namespace FrameWork {

void PatchMgr::Init() {
    eng::Prefs* prefs = eng::Engine::Get().prefs();
    m_strZoneType = prefs && prefs->HasKey("zone_type") ? prefs->GetString("zone_type") : "0";
    eng::log::Warning("!!!!!!!!!!!!");
    if (!GameMgr::Instance().PatchMode) {
        patchMode = EnumPatchMode::PatchOver;
        EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_PatchMgrOver, 1));
        Dispose();
    } else {
        // The update check against a patch server is not part of this build: report a failed
        // patch, which starts the game with the content already on the device.
        eng::log::Warning("PatchMgr: the update check is not available; starting with the local content");
        EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_PatchMgrOver, 2));
    }
    SingletonComponent<PatchMgr>::Init();
}

}  // namespace FrameWork
