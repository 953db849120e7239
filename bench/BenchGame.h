#pragma once

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"

// The shipped game for a benchmark: a headless engine on the content with a fresh data folder, the
// components registered and the start-up driver placed with its UI root, run until ready holds (at most ten seconds).
class BenchGame {
public:
    BenchGame(const std::function<void(eng::ComponentRegistry&)>& registerComponents,
              const std::function<bool()>& ready) {
        eng::log::SetQuiet(true);
        char pattern[] = "/tmp/brindlewick-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        eng::Engine::Options options;
        options.contentDir = BRINDLEWICK_SOURCE_DIR "/content";
        options.documentsDir = (dir_ / "documents").string();
        options.now = 1'700'000'000;
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->SetPrefs(eng::Prefs::Open(dir_ / "prefs.sqlite3"));
        registerComponents(engine_->registry());
        engine_->assets().LoadCatalog(options.contentDir);
        engine_->world().Instantiate(nlohmann::json{
            {"name", "GameMgr"},
            {"components", {{{"type", "GameMgr"}}}},
            {"children", {{{"name", "UIRoot"}, {"components", {{{"type", "Canvas"}}}}}}}});
        for (int frame = 0; frame < 300 && !ready(); ++frame) engine_->StepFixed();
    }
    ~BenchGame() {
        engine_.reset();
        FrameWork::ConfigMgr::Instance().Dispose();
        FrameWork::ResMgr::Instance().Dispose();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    eng::Engine& engine() { return *engine_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

// The shipped game started as the launcher starts it (every page class registered), headless, up
// to the main menu running over the battle it started.
class MenuGame : public BenchGame {
public:
    MenuGame() : BenchGame(brindlewick::RegisterGameComponents, MenuOpen) {}

private:
    static bool MenuOpen() {
        FrameWork::UIMgr* ui = FrameWork::UIMgr::Existing();
        return ui && ui->GetPageIsOpened(FrameWork::EUIPageID::UIMainMenuPanel) &&
               !ui->GetPageIsOpened(FrameWork::EUIPageID::UILoading);
    }
};
