#include "game/data/ShopData.h"


#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/assets/FileSystem.h"
#include "game/config/GlobalData.h"
#include "game/data/SavedIdMap.h"

namespace {

int64_t SecondsNow() { return eng::Engine::Get().clock().SecondsNow(); }

eng::Prefs& Store() {
    eng::Prefs* prefs = eng::Engine::Get().prefs();
    if (!prefs) throw std::logic_error("the key-value store is not open");
    return *prefs;
}

}  // namespace

ShopData::ShopData()
    : TIME_COUNT_NUM(GlobalData::ShopFlashTime()),
      shopDicPath_(FileSystem::GetAndroidDocumentsPath() + "ShopDic.json"),
      slot_(shopDicPath_, [this] { return SavedIdMap::Text("ShopDic", shopDataDic_.ShopDic); }) {
    RecordBoostsRefreshTime();
    SavedIdMap::Load(slot_, "ShopDic", "shopDic not found in  ", shopDataDic_.ShopDic);
}

ShopItemInfo ShopData::getShopItemInfo(int32_t itemID) const {
    if (const ShopItemInfo* stored = shopDataDic_.ShopDic.Find(itemID)) return *stored;
    ShopItemInfo fresh;
    fresh.itemID = itemID;
    return fresh;
}

void ShopData::saveShopItemInfo(int32_t itemID, const ShopItemInfo& info) {
    if (ShopItemInfo* stored = shopDataDic_.ShopDic.Find(itemID)) {
        stored->COUNTDOWN_TIME += info.COUNTDOWN_TIME;
    } else {
        shopDataDic_.ShopDic.Put(itemID, info);
    }
    Save();
}

void ShopData::activeShopItem(int32_t itemID) {
    ShopItemInfo* stored = shopDataDic_.ShopDic.Find(itemID);
    if (!stored) return;
    stored->isActive = true;
    Save();
}

void ShopData::removeShopItemInfo(int32_t itemID) {
    if (shopDataDic_.ShopDic.Erase(itemID)) Save();
}

void ShopData::Save() { slot_.MarkChanged(); }

int64_t ShopData::PeriodStart(int64_t last, int64_t now, int64_t period) {
    if (last == 0) return now;
    if (period == 0) return last;
    // The remainder takes the dividend's sign: a clock set back before last gives a start after now.
    return now - (now - last) % period;
}

void ShopData::RecordBoostsRefreshTime() {
    eng::Prefs& prefs = Store();
    const int stored = prefs.GetInt("BoostsRefreshTime", 0);
    lastBoostsRefreshTime = PeriodStart(stored, SecondsNow(), TIME_COUNT_NUM);
    // The screens ask every second; the store is written only when the period moved on.
    if (!prefs.HasKey("BoostsRefreshTime") || stored != lastBoostsRefreshTime)
        prefs.SetInt("BoostsRefreshTime", static_cast<int>(lastBoostsRefreshTime));
}

int32_t ShopData::getBoostRefreshLeftTime() {
    RecordBoostsRefreshTime();
    const int64_t elapsed = SecondsNow() - lastBoostsRefreshTime;
    if (elapsed <= TIME_COUNT_NUM) return static_cast<int32_t>(TIME_COUNT_NUM - elapsed);
    // Only a zero period gets here with time gone by: the list then never refreshes on its own.
    return TIME_COUNT_NUM == 0 ? 0 : static_cast<int32_t>(TIME_COUNT_NUM - elapsed % TIME_COUNT_NUM);
}
