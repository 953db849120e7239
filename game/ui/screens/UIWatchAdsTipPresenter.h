#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RichLabel.h"
#include "game/ui/screens/TipsPopup.h"
#include "game/ui/screens/UITipsVO.h"

namespace FrameWork {

class UIWatchAdsTipPresenter {
public:
    static constexpr const char* kPanelPath = "UITipsPanel/panelBg";
    static constexpr const char* kTextPath = "UITipsPanel/panelBg/tipTxt";

    void InitUI(eng::GameObject& root);
    void UIAni();
    // The prompt has no per-frame or per-second handlers: the record's are not used.
    void SetData(const UITipsVO& vo);

private:
    eng::Handle<eng::RichLabel> text_;
    std::optional<TipsPopup> popup_;
};

}  // namespace FrameWork
