#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace FrameWork {

// The animations every screen shares, on UI elements. Each tween ends with the element's object.
class UIAnimation {
public:
    // Open: from half size (flat in z) up to full size, 0.3 s OutBack.
    static eng::TweenHandle PopIn(eng::Transform& element);
    // Close: down to half size, 0.2 s InCubic, then beforeClose (when given) and UIMgr.Close(pageID).
    static eng::TweenHandle PopOut(eng::Transform& element, int pageID, std::function<void()> beforeClose = {});
    // The skills screen's panel: its screen y to the marker's over 0.5 s on the default curve.
    static eng::TweenHandle Slide(eng::Transform& element, const eng::Transform& marker);
};

}  // namespace FrameWork
