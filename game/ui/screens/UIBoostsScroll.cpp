/*
 * Fills the boosts list from the shop data. A refresh rebuilds every row from scratch, pairing
 * each boost with its ADMultipleItem row, and CreateViewsHolder supplies the holders that show
 * them.
 */
#include "game/ui/screens/UIBoostsScroll.h"

#include <string>

#include "engine/log/Log.h"
#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/screens/UIBoostsInfoVH.h"
#include "game/ui/screens/UIBoostsModel.h"

namespace FrameWork {

void UIBoostsScroll::refreshBoostsScroll() {
    Data.clear();
    for (const auto& [id, boost] : DataMgr::Instance().GetShopData().shopDataDic().ShopDic) {
        const ConfigRow* line = ConfigMgr::Instance().getLine(std::to_string(boost.itemID), "ADMultipleItem");
        if (!line) {
            eng::log::Error("Boost " + std::to_string(boost.itemID) + " is not a key of ADMultipleItem; it is not listed");
            continue;
        }
        auto row = std::make_shared<UIBoostsModel>();
        row->id = boost.itemID;
        row->admInfo = ConfigMgr::DicToObject<ADMultipleItemInfo>(*line);
        // The row keeps a copy, so later changes to the boost appear only after another refresh.
        row->shopItemInfo = boost;
        Data.push_back(std::move(row));
    }
    // Sent once, when Data is complete, so the list never redraws from a half-filled one.
    NotifyListChangedExternally();
}

std::unique_ptr<BaseVH> UIBoostsScroll::CreateViewsHolder(int /*itemIndex*/) { return std::make_unique<UIBoostsInfoVH>(); }

}  // namespace FrameWork
