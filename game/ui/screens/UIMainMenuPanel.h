#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UIMainMenuPanelPresenter.h"

namespace FrameWork {

// Page 4: the main menu over the battle, opened once by the level flow and never closed. Its
// presenter does the work; the page forwards its hooks and the engine's frame to it, and offers the
// offline reward right after it has started.
class UIMainMenuPanel : public UIBase {
public:
    static constexpr const char* kTypeName = "UIMainMenuPanel";
    // Shorter absences earn nothing.
    static constexpr double kOfflineMinSeconds = 6 * 60;

    void OnAwake() override;
    void OnStart() override;
    void AddEventListener() override;
    void RemoveEventListener() override;
    void Update() override;

    // Opens the offline reward page with the time since the last save, when that is long enough.
    void ShowOfflineReward();

    UIMainMenuPanelPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UIMainMenuPanelPresenter> presenter_;
    bool started_ = false;
};

}  // namespace FrameWork
