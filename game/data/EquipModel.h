#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/config/EquipInfo.h"

// A piece of equipment. Saved with the character record as ConfigId, Name and currrentLv; whether
// it is worn follows from the list that holds it, and the config row is read again when needed.
class EquipModel {
public:
    bool isEquiped = false;
    int32_t ConfigId = 0;
    std::string Name;
    int32_t currrentLv = 1;

    EquipModel() = default;
    explicit EquipModel(const EquipInfo& info) : ConfigId(info.Id), Name(info.EquipName), configData_(info) {}

    // The Equip row ConfigId, read on first access; nullopt when there is none.
    const std::optional<EquipInfo>& ConfigData();
    // The level kept within 1 .. 99; reading stores the clamped value. Writing stores it as given.
    int32_t CurrrentLv();
    void CurrrentLv(int32_t level) { currrentLv = level; }

private:
    std::optional<EquipInfo> configData_;
};

void to_json(nlohmann::ordered_json& j, const EquipModel& equip);
void from_json(const nlohmann::ordered_json& j, EquipModel& equip);
