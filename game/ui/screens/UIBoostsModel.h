#pragma once

#include <cstdint>

#include "game/config/ADMultipleItemInfo.h"
#include "game/data/ShopItemInfo.h"
#include "game/ui/BaseModel.h"

namespace FrameWork {

// One row of the boosts list: a running boost and its ADMultipleItem row.
class UIBoostsModel : public BaseModel {
public:
    UIBoostsModel() : BaseModel(typeid(UIBoostsModel)) {}

    int32_t Index = 0;
    ADMultipleItemInfo admInfo;
    ShopItemInfo shopItemInfo;
};

}  // namespace FrameWork
