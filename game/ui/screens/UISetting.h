#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UISettingPresenter.h"

namespace FrameWork {

// Page 3: the settings, opened by the main menu's settings button.
class UISetting : public UIBase {
public:
    static constexpr const char* kTypeName = "UISetting";
    void OnStart() override;

    UISettingPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UISettingPresenter> presenter_;
};

}  // namespace FrameWork
