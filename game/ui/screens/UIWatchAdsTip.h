#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UIWatchAdsTipPresenter.h"

namespace FrameWork {

// Page 15: the announcement of a break advertisement and its reward; a tap takes the offer.
class UIWatchAdsTip : public UIBase {
public:
    static constexpr const char* kTypeName = "UIWatchAdsTip";
    void OnStart() override;

private:
    std::unique_ptr<UIWatchAdsTipPresenter> presenter_;
};

}  // namespace FrameWork
