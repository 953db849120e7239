#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/config/ItemInfo.h"

// An item the character carries. Saved with the character record as Id, Name and CurrrentShard;
// the config row is not saved.
struct ItemModel {
    std::optional<ItemInfo> ConfigData;
    int32_t Id = 0;
    std::string Name;
    int32_t CurrrentShard = 0;

    ItemModel() = default;
    explicit ItemModel(const ItemInfo& info) : ConfigData(info), Id(info.Id), Name(info.ItemName) {}
};

void to_json(nlohmann::ordered_json& j, const ItemModel& item);
void from_json(const nlohmann::ordered_json& j, ItemModel& item);
