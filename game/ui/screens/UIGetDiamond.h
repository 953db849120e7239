#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UIGetDiamondPresenter.h"

namespace FrameWork {

// Page 13: the diamond bonus of a skill tier's first level; the page argument is the bonus (float).
class UIGetDiamond : public UIBase {
public:
    static constexpr const char* kTypeName = "UIGetDiamond";
    void OnStart() override;

    UIGetDiamondPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UIGetDiamondPresenter> presenter_;
};

}  // namespace FrameWork
