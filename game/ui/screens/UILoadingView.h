#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Slider.h"

namespace FrameWork {

// The loading page's two elements: the bar and the percentage that follows it.
class UILoadingView {
public:
    static constexpr const char* PERCENT_FORMAT = "{0}%";

    eng::Handle<eng::Slider> loadingSlider;     // "LoadingBar"
    eng::Handle<eng::RichLabel> loadingPercent;  // "LoadingPercent"

    void InitUI(const eng::Transform& root);
    // The label follows every change of the bar's value.
    void AddEvent();
    // Whole percent, cut toward zero: 0.999 still reads 99%.
    void OnLoadingBarValueChanged(float v);
};

}  // namespace FrameWork
