#pragma once

#include <cstdint>
#include <string>

#include "game/data/DocumentSaveSlot.h"
#include "game/data/IdOrderedMap.h"
#include "game/data/ShopItemInfo.h"

// The running boosts by item id, in the order they were added.
struct ShopDataDic {
    IdOrderedMap<ShopItemInfo> ShopDic;
};

// The running boosts, kept as "ShopDic.json" (saved by DataMgr with the records after a change), and the period of the
// shop's boost list refresh (its start is kept under "BoostsRefreshTime").
class ShopData {
public:
    // The most a boost, or all of them together, multiplies the attack by.
    static constexpr int32_t kMostMultiple = 1000;

    // Reads ShopFlashTime, records the refresh period and loads the file (without one: no boosts,
    // warning "shopDic not found in  " + path).
    ShopData();

    int64_t TIME_COUNT_NUM = 0;  // refresh period, seconds
    int32_t AdvancedUpItemID = 0;
    int32_t SuperUpItemID = 0;
    int64_t lastBoostsRefreshTime = 0;

    const std::string& shopDicPath() const { return shopDicPath_; }
    const ShopDataDic& shopDataDic() const { return shopDataDic_; }
    DocumentSaveSlot& document() { return slot_; }

    // The stored boost, or a fresh unstored one (that id, active, start 0, duration 0, multiplier 1).
    ShopItemInfo getShopItemInfo(int32_t itemID) const;
    // A boost already stored is extended by info's duration (its start and multiplier stay); a new
    // one is added. The next save writes it.
    void saveShopItemInfo(int32_t itemID, const ShopItemInfo& info);
    void activeShopItem(int32_t itemID);
    void removeShopItemInfo(int32_t itemID);
    // Seconds until the boost list refreshes.
    int32_t getBoostRefreshLeftTime();
    // The start of the current period, in a grid of TIME_COUNT_NUM seconds anchored at the stored start.
    void RecordBoostsRefreshTime();
    // The start of the period now falls in, for a grid of period seconds anchored at last (0: none).
    static int64_t PeriodStart(int64_t last, int64_t now, int64_t period);

private:
    void Save();
    // Keeps the loaded boosts within what the game can run: a start after now (a clock set back)
    // starts again now, so no boost ever has more left than its length.
    void CheckLoaded();

    std::string shopDicPath_;
    ShopDataDic shopDataDic_;
    DocumentSaveSlot slot_;
};
