#pragma once

#include <any>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/screens/UITipsVO.h"

namespace FrameWork {

// What the tip page and the watch-ad prompt share: the bubble's pop-in, the time-out and the taps
// that close it. Every timer is tied to the page root, so closing the page ends them all.
class TipsPopup {
public:
    TipsPopup(eng::GameObject& pageRoot, eng::Transform* bubble, int pageID)
        : root_(&pageRoot), bubble_(bubble ? &bubble->gameObject() : nullptr), pageID_(pageID) {}

    void UIAni();
    // The time-out and, when asked for, the taps (steps common to both pages).
    void Start(const UITipsVO& vo);

    // The page argument as a tip record; anything else is logged (naming the page) and read as a
    // default record, so the page still closes itself.
    static UITipsVO Read(const std::any& data, std::string_view page);

private:
    void PopOutAndClose();

    eng::Handle<eng::GameObject> root_;
    eng::Handle<eng::GameObject> bubble_;
    int pageID_;
    eng::TweenHandle pop_;
    bool closing_ = false;
};

}  // namespace FrameWork
