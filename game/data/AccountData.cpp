/*
 * Turns the account record into JSON text and back. SavedText fixes the member order, and to_json
 * parses that same text, so both forms agree.
 */
#include "game/data/AccountData.h"

#include <nlohmann/json.hpp>

#include "game/data/JsonObjectText.h"

std::string SavedText(const AccountData& d) {
    return JsonObjectText()
        .String("Account", d.Account)
        .String("OpenId", d.OpenId)
        .Int("PayedDiamond", d.PayedDiamond)
        .Int("FreeDiamond", d.FreeDiamond)
        .Finish();
}

void to_json(nlohmann::ordered_json& j, const AccountData& d) { j = nlohmann::ordered_json::parse(SavedText(d)); }

// A missing member keeps what d already holds, so pass a fresh AccountData to get defaults.
void from_json(const nlohmann::ordered_json& j, AccountData& d) {
    d.Account = j.value("Account", d.Account);
    d.OpenId = j.value("OpenId", d.OpenId);
    d.PayedDiamond = j.value("PayedDiamond", d.PayedDiamond);
    d.FreeDiamond = j.value("FreeDiamond", d.FreeDiamond);
}
