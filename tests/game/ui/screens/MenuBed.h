#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/GameComponents.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiLayout.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UIMainMenuPanel.h"

namespace FrameWork {

// The whole game on the shipped content with every page class registered, started as the launcher
// starts it, up to the main menu having started over the battle. The data folder can be kept
// across beds (a restart) and the key-value store seeded before start-up.
class MenuBed {
public:
    static constexpr double kNow = 1'700'000'000;
    using Seed = std::function<void(eng::Prefs&)>;

    explicit MenuBed(const std::filesystem::path& dataDir, double now = kNow, const Seed& seed = {}) {
        eng::log::SetQuiet(true);
        eng::Engine::Options options;
        options.contentDir = BRINDLEWICK_CONTENT_DIR;
        options.documentsDir = (dataDir / "documents").string();
        options.now = now;
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->SetPrefs(eng::Prefs::Open(dataDir / "prefs.sqlite3"));
        if (seed) seed(*engine_->prefs());
        brindlewick::RegisterGameComponents(engine_->registry());
        engine_->assets().LoadCatalog(options.contentDir);
        engine_->world().Instantiate(nlohmann::json{
            {"name", "GameMgr"},
            {"components", {{{"type", "GameMgr"}}}},
            {"children", {{{"name", "UIRoot"}, {"components", {{{"type", "Canvas"}}}}}}}});
        for (int frame = 0; frame < 30 * 10 && !menu(); ++frame) Frame();
        if (!menu()) throw std::runtime_error("the main menu did not start");
        started_ = time();
    }
    ~MenuBed() {
        // Quitting saves as a real run does; the scene goes with the engine.
        engine_->Quit();
        engine_.reset();
        ConfigMgr::Instance().Dispose();
        ResMgr::Instance().Dispose();
    }
    MenuBed(const MenuBed&) = delete;
    MenuBed& operator=(const MenuBed&) = delete;

    eng::Engine& engine() { return *engine_; }
    eng::Prefs& prefs() { return *engine_->prefs(); }
    double time() const { return engine_->time().time(); }
    // Game time when the menu had started.
    double started() const { return started_; }

    UIMainMenuPanel* menu() const {
        std::shared_ptr<UIData> page = UIMgr::Instance().GetPage(EUIPageID::UIMainMenuPanel);
        auto* panel = page ? dynamic_cast<UIMainMenuPanel*>(page->m_ui.get()) : nullptr;
        return panel && panel->presenter() && panel->PageUI() ? panel : nullptr;
    }
    UIMainMenuPanelPresenter& presenter() const { return *menu()->presenter(); }

    eng::Transform* Find(const std::string& path) const {
        eng::GameObject* root = engine_->world().Find("GameMgr/UIRoot");
        return root ? root->transform().Find(path) : nullptr;
    }
    eng::Transform& Menu(const std::string& element) const {
        eng::Transform* t = Find("UIMainMenuPanel/MainMenuPanel/" + element);
        if (!t) throw std::runtime_error("no main menu element " + element);
        return *t;
    }
    template <class T>
    T* MenuPart(const std::string& element) const {
        return Menu(element).gameObject().GetComponent<T>();
    }

    void Frame() { engine_->StepFixed(); }
    void RunFor(double seconds) {
        const double end = time() + seconds;
        while (time() + 1e-9 < end) Frame();
    }
    void RunUntil(double gameTime) { RunFor(gameTime - time()); }
    // A finger goes down on the element's centre and comes up one frame later, as a tap does.
    void Click(const eng::Transform& element) {
        engine_->input().Down(0, eng::UiLayout::ScreenCenter(element));
        Frame();
        engine_->input().Up(0);
        Frame();
    }

private:
    std::unique_ptr<eng::Engine> engine_;
    double started_ = 0;
};

}  // namespace FrameWork
