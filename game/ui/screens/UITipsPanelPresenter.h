/*
 * Declares the tip page's presenter, which keeps handles to the page's objects and owns the popup
 * behaviour.
 */
#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/ui/screens/TipsPopup.h"
#include "game/ui/screens/UITipsVO.h"

namespace FrameWork {

class UITipsPanelPresenter {
public:
    static constexpr const char* kBubblePath = "UITipsPanel/TipPanel/Yingying_1";
    static constexpr const char* kTextPath = "UITipsPanel/TipPanel/Yingying_1/Tips_2";

    void InitUI(eng::GameObject& root);
    void UIAni();
    void SetData(const UITipsVO& vo);

private:
    eng::Handle<eng::GameObject> root_;
    eng::Handle<eng::Label> text_;
    // Empty until InitUI, since a TipsPopup is built from the page's root and bubble.
    std::optional<TipsPopup> popup_;
};

}  // namespace FrameWork
