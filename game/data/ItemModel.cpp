/*
 * Converts a carried item to and from its saved JSON; a missing key loads as 0 or an empty name,
 * while ConfigData is left untouched.
 */
#include "game/data/ItemModel.h"

#include <nlohmann/json.hpp>

void to_json(nlohmann::ordered_json& j, const ItemModel& item) {
    j = nlohmann::ordered_json{{"Id", item.Id}, {"Name", item.Name}, {"CurrrentShard", item.CurrrentShard}};
}

void from_json(const nlohmann::ordered_json& j, ItemModel& item) {
    item.Id = j.value("Id", 0);
    item.Name = j.value("Name", std::string());
    item.CurrrentShard = j.value("CurrrentShard", 0);
}
