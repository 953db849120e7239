#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

// The account record, saved as JSON under "_accountData": the diamonds. The total is PayedDiamond +
// FreeDiamond; only FreeDiamond changes in the game.
struct AccountData {
    std::string Account;
    std::string OpenId;
    int32_t PayedDiamond = 0;
    int32_t FreeDiamond = 0;
};

std::string SavedText(const AccountData& data);
void to_json(nlohmann::ordered_json& j, const AccountData& data);
void from_json(const nlohmann::ordered_json& j, AccountData& data);
