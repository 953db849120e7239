#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UITipsPanelPresenter.h"

namespace FrameWork {

// Page 10: a short text in a bubble that closes itself after a while, or on a tap when asked.
class UITipsPanel : public UIBase {
public:
    static constexpr const char* kTypeName = "UITipsPanel";

    void OnAwake() override {}
    void OnStart() override;
    void AddEventListener() override {}
    void FillStaticContent() override {}
    void FillDynamicContent() override {}
    void RemoveEventListener() override {}
    void OnHide() override {}
    void OnShow() override {}
    void OnDispose() override {}

private:
    std::unique_ptr<UITipsPanelPresenter> presenter_;
};

}  // namespace FrameWork
