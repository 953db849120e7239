#pragma once

#include <cstdint>
#include <vector>

#include "game/config/ShopInfo.h"
#include "game/ui/BaseModel.h"

namespace FrameWork {

// The shop list's only row: every offer of the Shop table, in table order.
class UIShopModel : public BaseModel {
public:
    UIShopModel() : BaseModel(typeid(UIShopModel)) {}

    int32_t Index = 0;
    std::vector<ShopInfo> shopTable;
};

}  // namespace FrameWork
