#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

// One running boost, saved in "ShopDic.json": an ADMultipleItem row started at itemActiveTime
// (seconds-now) for COUNTDOWN_TIME seconds.
struct ShopItemInfo {
    int32_t itemID = 0;
    bool isActive = true;  // only active boosts count and expire
    int64_t itemActiveTime = 0;
    int32_t COUNTDOWN_TIME = 0;  // grows when the same boost is added again
    int32_t atkMultiple = 1;

    // Seconds still to run at now, 0 .. COUNTDOWN_TIME: never more than its length, whatever the clock.
    int64_t LeftAt(int64_t now) const;
};

void to_json(nlohmann::ordered_json& j, const ShopItemInfo& info);
// Whether both save as the same text.
bool SavesAlike(const ShopItemInfo& a, const ShopItemInfo& b);
// Every member must be there with its type; anything else throws naming it.
void from_json(const nlohmann::ordered_json& j, ShopItemInfo& info);
