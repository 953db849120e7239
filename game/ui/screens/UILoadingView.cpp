/*
 * Finds the bar and its label and keeps the label's percentage in step with the bar. InitUI must
 * run before AddEvent, which listens on the bar found there.
 */
#include "game/ui/screens/UILoadingView.h"

#include <string>
#include <string_view>

#include "game/ui/UIBase.h"

namespace FrameWork {

void UILoadingView::InitUI(const eng::Transform& root) {
    loadingSlider = UIBase::FindUI<eng::Slider>(root, "LoadingBar");
    loadingPercent = UIBase::FindUI<eng::RichLabel>(root, "LoadingPercent");
}

void UILoadingView::AddEvent() {
    if (eng::Slider* bar = loadingSlider.get()) bar->AddListener([this](float v) { OnLoadingBarValueChanged(v); });
}

void UILoadingView::OnLoadingBarValueChanged(float v) {
    eng::RichLabel* label = loadingPercent.get();
    if (!label) return;
    std::string text = PERCENT_FORMAT;
    // The 3 is the length of "{0}". PERCENT_FORMAT must contain that mark, or replace throws.
    text.replace(text.find("{0}"), 3, std::to_string(static_cast<int>(v * 100)));
    label->SetText(std::move(text));
}

}  // namespace FrameWork
