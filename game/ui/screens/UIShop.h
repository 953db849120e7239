#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UIShopPresenter.h"

namespace FrameWork {

// Page 6: diamonds buy boosts and gold; opened from the main menu and from the boosts screen.
class UIShop : public UIBase {
public:
    static constexpr const char* kTypeName = "UIShop";
    void OnStart() override;
    void AddEventListener() override;
    void RemoveEventListener() override;

    UIShopPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UIShopPresenter> presenter_;
};

}  // namespace FrameWork
