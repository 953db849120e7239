#include "game/data/ShopItemInfo.h"

#include <nlohmann/json.hpp>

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
