#pragma once

#include <functional>
#include <string>

namespace eng {
class Label;
}

namespace FrameWork {

// What a caller asks of the tip page (UITipsPanel) and the watch-ad prompt (UIWatchAdsTip): the
// text, how long it stays, and what to call on start, on a tap, on time-out. Passed by value as the
// page argument: UIMgr::Instance().Open(EUIPageID::UITipsPanel, UITipsVO{...}).
struct UITipsVO {
    std::string Content;
    float Duration = 3;  // seconds until the page closes by itself
    bool ClickToClose = false;
    std::function<void()> OnClickHandler;  // every tap while the page is open
    // The tip page only: every frame, and every second, with its text label.
    std::function<void(eng::Label&)> OnUpdateHandler;
    std::function<void(eng::Label&)> OnPerSecondHander;
    std::function<void()> OnTimeOutHandler;
    std::function<void()> OnStartHandler;  // once the text is set
};

}  // namespace FrameWork
