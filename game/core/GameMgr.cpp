#include "game/core/GameMgr.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/PropReader.h"
#include "game/ads/AdMgr.h"
#include "game/assets/PatchMgr.h"
#include "game/assets/ResMgr.h"
#include "game/assets/ResPoolMgr.h"
#include "game/assets/SoundMgr.h"
#include "game/combat/CombatMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {

void GameMgr::Load(const nlohmann::json& props) {
    eng::PropReader p(props);
    PatchMode = p.Bool("PatchMode", PatchMode);
    AndriodRleaseMode = p.Bool("AndriodRleaseMode", AndriodRleaseMode);
    crashReportAppId = p.String("crashReportAppId", crashReportAppId);
}

void GameMgr::Awake() {
    instance = this;
    // The window keeps the screen awake while it is open (SDL turns the screen saver off), which is
    // the "never sleep" setting; the frame rate is the engine's.
    eng::Engine::Get().time().SetTargetFrameRate(30);
    gameObject().world().DontDestroyOnLoad(&gameObject());
    Init();
    // The social-network SDK takes no inputs; its desktop stand-in is the analytics sink, which
    // needs no set-up.
}

void GameMgr::Init() {
    isInit = true;
    // In place before the patch step starts: it may report its end inside its own Init.
    EventMgr::AddEventListener<int>(ECoreEventType::EID_PatchMgrInit, this, &GameMgr::OnPatchMgrInit);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_PatchMgrOver, this, &GameMgr::OnPatchMgrPatchOver);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_CameraMgrInited, this, &GameMgr::OnCameraMgrInited);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_ConfigMgrInit, this, &GameMgr::OnConfigMgrInit);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_ResetApp, this, &GameMgr::OnResetApp);
    ResPoolMgr::Instance().Init();
    PatchMgr::Instance().Init();
    SingletonComponent<GameMgr>::Init();
}

void GameMgr::OnApplicationPause(bool pauseStatus) { isApplicationPause = pauseStatus; }

void GameMgr::OnDestroy() {
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_PatchMgrInit, this, &GameMgr::OnPatchMgrInit);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_PatchMgrOver, this, &GameMgr::OnPatchMgrPatchOver);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_CameraMgrInited, this, &GameMgr::OnCameraMgrInited);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_ConfigMgrInit, this, &GameMgr::OnConfigMgrInit);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_ResetApp, this, &GameMgr::OnResetApp);
}

void GameMgr::OnPatchMgrInit(const CoreEvent<int>& e) {
    if (e.Data() != 1) {
        eng::log::Warning("Patch init error");
        return;
    }
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_PatchMgrInit, this, &GameMgr::OnPatchMgrInit);
    eng::log::Warning("Patch Init ok");
}

void GameMgr::OnPatchMgrPatchOver(const CoreEvent<int>& e) {
    eng::Engine::Get().time().SetTargetFrameRate(30);
    std::string message;
    if (e.Data() == 1) {
        message = "Patch over ok";
    } else if (e.Data() == 2) {
        message = "Patch over error ";
    } else {
        eng::log::Warning("Patch over error");
        return;
    }
    ResMgr::Instance().Init();
    ConfigMgr::Instance().Init();
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_PatchMgrOver, this, &GameMgr::OnPatchMgrPatchOver);
    eng::log::Warning(message);
}

void GameMgr::OnCameraMgrInited(const CoreEvent<int>& e) {
    if (e.Data() != 1) return;
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_CameraMgrInited, this, &GameMgr::OnCameraMgrInited);
    eng::log::Warning("OnCameraMgrInited ok");
}

void GameMgr::OnConfigMgrInit(const CoreEvent<int>& e) {
    if (e.Data() != 1) {
        eng::log::Warning("Config error");
        return;
    }
    eng::log::Warning("Config ok");
    // The fixed order is UIMgr, DataMgr, SoundMgr, CombatMgr, AdMgr, then the large-number suffixes;
    // the services join it as they are built. The loading page gets 100, not a measured progress.
    // A service that cannot come up on these tables (a row it cannot read) ends start-up here.
    try {
        UIMgr::Instance().Init();
        DataMgr::Instance().Init();
        SoundMgr::Instance().Init();
        ::CombatMgr::Instance().Init();
        AdMgr::Instance().Init();
        LargeNumberModel::Init();
        UIMgr::Instance().Open(EUIPageID::UILoading, 100);
    } catch (const std::exception& e) {
        m_startupError = e.what();
        eng::log::Error("start-up stops: " + m_startupError);
    }
}

std::string GameMgr::StartupError() {
    const GameMgr* mgr = Existing();
    if (!mgr) return {};
    if (!mgr->m_startupError.empty()) return mgr->m_startupError;
    // Asked without making the store: before the patch step ends there is none.
    const ConfigMgr* config = ConfigMgr::Existing();
    return config ? config->loadError() : std::string();
}

void GameMgr::OnResetApp(const CoreEvent<int>& e) {
    eng::log::Warning(e.Data() == 1 ? "OnResetApp ok" : "OnResetApp error");
}

}  // namespace FrameWork
