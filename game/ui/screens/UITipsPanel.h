#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UITipsPanelPresenter.h"

namespace FrameWork {

// Page 10: a short text in a bubble that closes itself after a while, or on a tap when asked.
class UITipsPanel : public UIBase {
public:
    static constexpr const char* kTypeName = "UITipsPanel";
    void OnStart() override;

private:
    std::unique_ptr<UITipsPanelPresenter> presenter_;
};

}  // namespace FrameWork
