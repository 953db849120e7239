#pragma once

#include <memory>
#include <typeindex>

#include "game/ui/BaseVH.h"
#include "game/ui/screens/ShopInfoView.h"

namespace FrameWork {

// The holder of the shop's cell: makes the cell's view once and hands it the row.
class UIShopInfoVH : public BaseVH {
public:
    void CollectViews() override;
    bool CanPresentModelType(std::type_index type) const override;
    void UpdateViews(BaseModel* model) override;

    ShopInfoView* view() const { return view_.get(); }

private:
    std::unique_ptr<ShopInfoView> view_;
};

}  // namespace FrameWork
