#include "game/data/ShopItemInfo.h"

#include <algorithm>

#include <nlohmann/json.hpp>

int64_t ShopItemInfo::LeftTime(int64_t now) const { return std::max<int64_t>(0, COUNTDOWN_TIME + itemActiveTime - now); }

void to_json(nlohmann::ordered_json& j, const ShopItemInfo& s) {
    j = nlohmann::ordered_json{{"itemID", s.itemID},
                               {"isActive", s.isActive},
                               {"itemActiveTime", s.itemActiveTime},
                               {"COUNTDOWN_TIME", s.COUNTDOWN_TIME},
                               {"atkMultiple", s.atkMultiple}};
}

void from_json(const nlohmann::ordered_json& j, ShopItemInfo& s) {
    s.itemID = j.at("itemID").get<int32_t>();
    s.isActive = j.at("isActive").get<bool>();
    s.itemActiveTime = j.at("itemActiveTime").get<int64_t>();
    s.COUNTDOWN_TIME = j.at("COUNTDOWN_TIME").get<int32_t>();
    s.atkMultiple = j.at("atkMultiple").get<int32_t>();
}
