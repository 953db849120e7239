/*
 * Keeps the running boosts in a map by item id and tracks a repeating refresh period in the
 * key-value store. The constructor first settles the period, then loads the map and clamps what it
 * read. Later changes edit the map in memory and mark the slot changed; the slot's callback builds
 * the text from the live map. The countdown moves the period on before it measures what is left.
 */
#include "game/data/ShopData.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/assets/FileSystem.h"
#include "game/config/GlobalData.h"
#include "game/data/SavedIdMap.h"
#include "game/data/SavedRange.h"

namespace {

int64_t SecondsNow() { return eng::Engine::Get().clock().SecondsNow(); }

// Throws instead of dereferencing a null pointer; as the constructor comes through here, a
// ShopData cannot be built before the store is open.
eng::Prefs& Store() {
    eng::Prefs* prefs = eng::Engine::Get().prefs();
    if (!prefs) throw std::logic_error("the key-value store is not open");
    return *prefs;
}

}  // namespace

ShopData::ShopData()
    : TIME_COUNT_NUM(GlobalData::ShopFlashTime()),
      shopDicPath_(FileSystem::GetAndroidDocumentsPath() + "ShopDic.json"),
      slot_(shopDicPath_, [this, text = SavedIdMap::Text<ShopItemInfo>("ShopDic")]() mutable {
          return text(shopDataDic_.ShopDic);
      }) {
    RecordBoostsRefreshTime();
    SavedIdMap::Load(slot_, "ShopDic", "shopDic not found in  ", shopDataDic_.ShopDic);
    CheckLoaded();
}

void ShopData::CheckLoaded() {
    const int64_t now = SecondsNow();
    bool changed = false;
    for (auto& [id, boost] : shopDataDic_.ShopDic) {
        const std::string record = "ShopDic.json boost " + std::to_string(id);
        // Runs before any boost is used. A negative start becomes 0 and one after now becomes now;
        // a negative duration becomes 0.
        changed |= SavedRange::Clamp(record, "itemActiveTime", boost.itemActiveTime, int64_t{0}, now);
        changed |= SavedRange::Clamp(record, "COUNTDOWN_TIME", boost.COUNTDOWN_TIME, 0, INT32_MAX);
        changed |= SavedRange::Clamp(record, "atkMultiple", boost.atkMultiple, 1, kMostMultiple);
    }
    if (changed) Save();
}

ShopItemInfo ShopData::getShopItemInfo(int32_t itemID) const {
    if (const ShopItemInfo* stored = shopDataDic_.ShopDic.Find(itemID)) return *stored;
    ShopItemInfo fresh;
    fresh.itemID = itemID;
    return fresh;
}

void ShopData::saveShopItemInfo(int32_t itemID, const ShopItemInfo& info) {
    if (ShopItemInfo* stored = shopDataDic_.ShopDic.Find(itemID)) {
        // Added in 64 bits, as two int32 durations can overflow: 600 stored plus 300 gives 900,
        // and a sum past INT32_MAX stays there.
        const int64_t length = int64_t{stored->COUNTDOWN_TIME} + info.COUNTDOWN_TIME;
        stored->COUNTDOWN_TIME = static_cast<int32_t>(std::clamp<int64_t>(length, 0, INT32_MAX));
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
    // A start after now (a clock set back, or a tampered value) would stretch the period: it
    // starts again now, as it does when nothing is stored.
    if (last <= 0 || last > now || period < 0) return now;
    if (period == 0) return last;
    // Steps back from now to the last grid point, however many periods went by: last 100, now 370,
    // period 100 gives 370 - 70 = 300.
    return now - (now - last) % period;
}

void ShopData::RecordBoostsRefreshTime() {
    eng::Prefs& prefs = Store();
    const int64_t stored = prefs.GetInt64("BoostsRefreshTime", 0);
    lastBoostsRefreshTime = PeriodStart(stored, SecondsNow(), TIME_COUNT_NUM);
    // The screens ask every second; the store is written only when the period moved on.
    if (!prefs.HasKey("BoostsRefreshTime") || stored != lastBoostsRefreshTime)
        prefs.SetInt64("BoostsRefreshTime", lastBoostsRefreshTime);
}

int32_t ShopData::getBoostRefreshLeftTime() {
    RecordBoostsRefreshTime();
    // With a period of 100 begun at 300, a call at 370 returns 30.
    const int64_t elapsed = SecondsNow() - lastBoostsRefreshTime;
    if (elapsed <= TIME_COUNT_NUM) return static_cast<int32_t>(TIME_COUNT_NUM - elapsed);
    // Only a zero period gets here with time gone by: the list then never refreshes on its own.
    return TIME_COUNT_NUM == 0 ? 0 : static_cast<int32_t>(TIME_COUNT_NUM - elapsed % TIME_COUNT_NUM);
}
