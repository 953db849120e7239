#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {

// An engine on a content folder with a "UISettings" table, the config store loaded, the start-up
// driver's object with its UIRoot canvas (the driver itself is not needed) and the UI manager
// initialised, as start-up leaves them when the loading page opens.
class UiBed {
public:
    explicit UiBed(const std::string& contentDir) : engine_(Options(contentDir)) {
        eng::log::SetQuiet(true);
        engine_.assets().LoadCatalog(contentDir);
        ResMgr::Instance().Init();
        ConfigMgr::Instance().Init();
        for (int frame = 0; frame < 10 && !ConfigMgr::InitFinished(); ++frame) engine_.StepFixed();
        eng::GameObject* driver = engine_.world().CreateObject("GameMgr");
        uiRoot_ = engine_.world().CreateObject("UIRoot", &driver->transform());
        uiRoot_->AddComponent<eng::Canvas>();
        UIMgr::Instance().Init();
    }
    ~UiBed() {
        ConfigMgr::Instance().Dispose();
        ResMgr::Instance().Dispose();
    }
    UiBed(const UiBed&) = delete;
    UiBed& operator=(const UiBed&) = delete;

    eng::Engine& engine() { return engine_; }
    eng::GameObject& uiRoot() { return *uiRoot_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.StepFixed();
    }
    // Runs frames until `seconds` of game time have passed.
    void RunFor(double seconds) {
        const double end = engine_.time().time() + seconds;
        while (engine_.time().time() + 1e-9 < end) engine_.StepFixed();
    }
    void Tap() {
        engine_.input().Down(0, {540, 960});
        engine_.StepFixed();
        engine_.input().Up(0);
        engine_.StepFixed();
    }

private:
    static eng::Engine::Options Options(const std::string& contentDir) {
        eng::Engine::Options o;
        o.contentDir = contentDir;
        return o;
    }

    eng::Engine engine_;
    eng::GameObject* uiRoot_ = nullptr;
};

}  // namespace FrameWork
