#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UIBoostsPresenter.h"

namespace FrameWork {

// Page 9: the running boosts, the chosen one at the top, and the way to the shop.
class UIBoosts : public UIBase {
public:
    static constexpr const char* kTypeName = "UIBoosts";
    void OnStart() override;
    void AddEventListener() override;
    void RemoveEventListener() override;

    UIBoostsPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UIBoostsPresenter> presenter_;
};

}  // namespace FrameWork
