#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/CoreEvent.h"
#include "game/core/SingletonComponent.h"

namespace FrameWork {

// The first game code that runs: placed on a scene object of the start scene, it applies the run
// settings and brings every service up in a fixed order, following two milestones raised on the
// event bus: the patch step is over, and every config table is loaded.
class GameMgr : public SingletonComponent<GameMgr> {
public:
    static constexpr const char* kTypeName = "GameMgr";

    static inline bool isInit = false;
    // The crash-report SDK's application id. Carried, never acted on: there is no crash-report
    // service on desktop. A setting of the start scene, never a literal here.
    static inline std::string crashReportAppId;

    bool AssetbundleMode = true;
    bool OpenDebug = true;
    bool EnableCrashReport = true;
    bool mCrashReportInited = false;
    // Scene data: whether the patch step runs its update check, and whether it first copies the
    // package's files (the patch manager reads both).
    bool PatchMode = false;
    bool AndriodRleaseMode = false;
    bool isApplicationPause = false;

    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Init() override;
    void OnApplicationPause(bool pauseStatus) override;
    // A destroyed driver stops listening: the bus must never call an object that is gone.
    void OnDestroy() override;

    void OnPatchMgrInit(const CoreEvent<int>& e);
    void OnPatchMgrPatchOver(const CoreEvent<int>& e);
    void OnCameraMgrInited(const CoreEvent<int>& e);
    void OnConfigMgrInit(const CoreEvent<int>& e);
    void OnResetApp(const CoreEvent<int>& e);

    // Why start-up cannot finish, or "" while it can: the config store stopped on a broken table, or a
    // service could not come up. The splash shows it; the launcher ends a headless run with it.
    static std::string StartupError();

private:
    std::string m_startupError;
};

}  // namespace FrameWork
