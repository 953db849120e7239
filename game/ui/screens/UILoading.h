#pragma once

#include "game/ui/UIBase.h"

namespace FrameWork {

// Page 1: the progress bar shown while the first battle loads. Its presenter lives on the page root.
class UILoading : public UIBase {
public:
    static constexpr const char* kTypeName = "UILoading";
    void OnStart() override;
};

}  // namespace FrameWork
