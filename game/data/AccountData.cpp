#include "game/data/AccountData.h"

#include <nlohmann/json.hpp>

void to_json(nlohmann::ordered_json& j, const AccountData& d) {
    j = nlohmann::ordered_json{
        {"Account", d.Account}, {"OpenId", d.OpenId}, {"PayedDiamond", d.PayedDiamond}, {"FreeDiamond", d.FreeDiamond}};
}

void from_json(const nlohmann::ordered_json& j, AccountData& d) {
    d.Account = j.value("Account", d.Account);
    d.OpenId = j.value("OpenId", d.OpenId);
    d.PayedDiamond = j.value("PayedDiamond", d.PayedDiamond);
    d.FreeDiamond = j.value("FreeDiamond", d.FreeDiamond);
}
