#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiLayout.h"
#include "game/assets/ResMgr.h"
#include "game/combat/BattleField.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/config/ConfigMgr.h"
#include "tests/engine/storage/TempDir.h"

// A bed's data folder, made before the bed and removed after it (a base listed before GameBed).
struct FreshDataFolder {
    TempDir folder_;
};

// The whole game started as the launcher starts it: an engine on a content set with its store and
// documents in a data folder, the components registered, the start scene's GameMgr placed (with the
// UI root), and frames run until the bed's condition holds. The test beds of combat and screens
// build on it.
class GameBed {
public:
    static constexpr double kNow = 1'700'000'000;

    struct Setup {
        std::string contentDir;
        std::filesystem::path dataDir;
        double now = kNow;
        std::function<void(eng::ComponentRegistry&)> registerComponents;
        std::function<void(eng::Prefs&)> seed;  // runs on the store before start-up
    };

    explicit GameBed(const Setup& setup) {
        eng::log::SetQuiet(true);
        eng::Engine::Options options;
        options.contentDir = setup.contentDir;
        options.documentsDir = (setup.dataDir / "documents").string();
        options.now = setup.now;
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->SetPrefs(eng::Prefs::Open(setup.dataDir / "prefs.sqlite3"));
        if (setup.seed) setup.seed(*engine_->prefs());
        setup.registerComponents(engine_->registry());
        engine_->assets().LoadCatalog(options.contentDir);
        engine_->world().Instantiate(nlohmann::json{
            {"name", "GameMgr"},
            {"components", {{{"type", "GameMgr"}}}},
            {"children", {{{"name", "UIRoot"}, {"components", {{{"type", "Canvas"}}}}}}}});
    }
    ~GameBed() {
        if (quitAtEnd_) engine_->Quit();
        engine_.reset();
        FrameWork::ConfigMgr::Instance().Dispose();
        FrameWork::ResMgr::Instance().Dispose();
    }
    GameBed(const GameBed&) = delete;
    GameBed& operator=(const GameBed&) = delete;

    eng::Engine& engine() const { return *engine_; }
    double time() const { return engine_->time().time(); }
    void Frame() { engine_->StepFixed(); }
    void RunFor(double seconds) {
        const double end = time() + seconds;
        while (time() + 1e-9 < end) Frame();
    }
    // A finger down at the point for one frame, then up, as a tap is.
    void Tap(eng::Vec2 at) {
        engine_->input().Down(0, at);
        Frame();
        engine_->input().Up(0);
        Frame();
    }
    void Click(const eng::Transform& element) { Tap(eng::UiLayout::ScreenCenter(element)); }

    // Whether the level flow waits idle: the battle scene is up and the hero on the line.
    static bool LevelIdle() {
        CombatMgr* combat = CombatMgr::Existing();
        BattleField* field = combat ? combat->battleField() : nullptr;
        return field && field->fsm()->curState && field->fsm()->curState->Index == LevelFSMStateID::FSMStateLevelIdle;
    }

protected:
    // Runs up to ten seconds of frames until done holds; throws naming what did not happen.
    template <class Done>
    void StartUntil(Done done, const char* what) {
        for (int frame = 0; frame < 30 * 10 && !done(); ++frame) Frame();
        if (!done()) throw std::runtime_error(what);
    }
    // Ends the run with a normal quit (which saves), as the launcher does.
    void QuitAtEnd() { quitAtEnd_ = true; }

private:
    std::unique_ptr<eng::Engine> engine_;
    bool quitAtEnd_ = false;
};
