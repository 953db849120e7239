/*
 * Looks up an equipment's config row on demand, keeps its level in range on reading, and converts
 * its saved fields to and from JSON.
 */
#include "game/data/EquipModel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/config/ConfigMgr.h"

const std::optional<EquipInfo>& EquipModel::ConfigData() {
    // A row that was not found is not remembered, so the next call looks again.
    if (!configData_ && ConfigId > 0) {
        if (const FrameWork::ConfigRow* row = FrameWork::ConfigMgr::Instance().getLine(ConfigId, "Equip"))
            configData_ = FrameWork::ConfigMgr::DicToObject<EquipInfo>(*row);
    }
    return configData_;
}

int32_t EquipModel::CurrrentLv() {
    currrentLv = std::clamp(currrentLv, 1, 99);
    return currrentLv;
}

void to_json(nlohmann::ordered_json& j, const EquipModel& equip) {
    // The level is saved unclamped: a stored 0 stays 0 until CurrrentLv() reads it as 1.
    j = nlohmann::ordered_json{{"ConfigId", equip.ConfigId}, {"Name", equip.Name}, {"currrentLv", equip.currrentLv}};
}

void from_json(const nlohmann::ordered_json& j, EquipModel& equip) {
    equip.ConfigId = j.value("ConfigId", 0);
    equip.Name = j.value("Name", std::string());
    equip.currrentLv = j.value("currrentLv", 1);
}
