#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UISignPanelPresenter.h"

namespace FrameWork {

// Page 14: the daily sign-in calendar, opened by the main menu's sign-in button.
class UISignPanel : public UIBase {
public:
    static constexpr const char* kTypeName = "UISignPanel";
    void OnStart() override;

    UISignPanelPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UISignPanelPresenter> presenter_;
};

}  // namespace FrameWork
