#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameComponents.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UIMainMenuPanel.h"
#include "tests/game/GameBed.h"

namespace FrameWork {

// The whole game on the shipped content with every page class registered, started as the launcher
// starts it, up to the main menu having started over the battle. The data folder can be kept
// across beds (a restart), the key-value store seeded before start-up and the content changed.
class MenuBed : public GameBed {
public:
    using Seed = std::function<void(eng::Prefs&)>;

    explicit MenuBed(const std::filesystem::path& dataDir, double now = kNow, const Seed& seed = {},
                     const std::string& contentDir = BRINDLEWICK_CONTENT_DIR)
        : GameBed({.contentDir = contentDir,
                   .dataDir = dataDir,
                   .now = now,
                   .registerComponents = brindlewick::RegisterGameComponents,
                   .seed = seed}) {
        // Quitting saves as a real run does, so a later bed on the folder is a restart.
        QuitAtEnd();
        StartUntil([this] { return menu() != nullptr; }, "the main menu did not start");
        started_ = time();
    }

    eng::Prefs& prefs() { return *engine().prefs(); }
    // Game time when the menu had started.
    double started() const { return started_; }

    UIMainMenuPanel* menu() const {
        std::shared_ptr<UIData> page = UIMgr::Instance().GetPage(EUIPageID::UIMainMenuPanel);
        auto* panel = page ? dynamic_cast<UIMainMenuPanel*>(page->m_ui.get()) : nullptr;
        return panel && panel->presenter() && panel->PageUI() ? panel : nullptr;
    }
    UIMainMenuPanelPresenter& presenter() const { return *menu()->presenter(); }

    eng::Transform* Find(const std::string& path) const {
        eng::GameObject* root = engine().world().Find("GameMgr/UIRoot");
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

    void RunUntil(double gameTime) { RunFor(gameTime - time()); }

private:
    double started_ = 0;
};

}  // namespace FrameWork
