/*
 * Works out how long a boost still runs and converts it to and from JSON, with a comparison that
 * lets unchanged records keep their saved text.
 */
#include "game/data/ShopItemInfo.h"

#include <algorithm>

#include <nlohmann/json.hpp>

int64_t ShopItemInfo::LeftAt(int64_t now) const {
    // std::clamp needs its upper bound at or above 0, so a negative duration counts as 0. Start
    // 1000 with length 600 leaves 400 at 1200, 0 at 1700 and 600 at 900.
    const int64_t length = std::max(COUNTDOWN_TIME, 0);
    return std::clamp<int64_t>(itemActiveTime + length - now, 0, length);
}

void to_json(nlohmann::ordered_json& j, const ShopItemInfo& s) {
    j = nlohmann::ordered_json{{"itemID", s.itemID},
                               {"isActive", s.isActive},
                               {"itemActiveTime", s.itemActiveTime},
                               {"COUNTDOWN_TIME", s.COUNTDOWN_TIME},
                               {"atkMultiple", s.atkMultiple}};
}

// Must compare every member to_json writes: one left out here would let SavedIdMap::Text go on
// writing the old value.
bool SavesAlike(const ShopItemInfo& a, const ShopItemInfo& b) {
    return a.itemID == b.itemID && a.isActive == b.isActive && a.itemActiveTime == b.itemActiveTime &&
           a.COUNTDOWN_TIME == b.COUNTDOWN_TIME && a.atkMultiple == b.atkMultiple;
}

void from_json(const nlohmann::ordered_json& j, ShopItemInfo& s) {
    s.itemID = j.at("itemID").get<int32_t>();
    s.isActive = j.at("isActive").get<bool>();
    s.itemActiveTime = j.at("itemActiveTime").get<int64_t>();
    s.COUNTDOWN_TIME = j.at("COUNTDOWN_TIME").get<int32_t>();
    s.atkMultiple = j.at("atkMultiple").get<int32_t>();
}
