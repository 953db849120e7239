/*
 * Rebuilds the shop list as a single row that holds the parsed offers of the whole Shop table,
 * then tells the list to redraw.
 */
#include "game/ui/screens/UIShopScroll.h"

#include "game/config/ConfigMgr.h"
#include "game/ui/screens/UIShopInfoVH.h"
#include "game/ui/screens/UIShopModel.h"

namespace FrameWork {

void UIShopScroll::refreshShopScroll() {
    Data.clear();
    auto row = std::make_shared<UIShopModel>();
    if (const ConfigTable* table = ConfigMgr::Instance().getTable("Shop"))
        for (const auto& [key, line] : *table) row->shopTable.push_back(ConfigMgr::DicToObject<ShopInfo>(line));
    // Added even when the table is missing, so the list still has its one cell, just without
    // offers.
    Data.push_back(std::move(row));
    NotifyListChangedExternally();
}

std::unique_ptr<BaseVH> UIShopScroll::CreateViewsHolder(int /*itemIndex*/) { return std::make_unique<UIShopInfoVH>(); }

}  // namespace FrameWork
