/*
 * Declares a record of integers and texts together with its column mapping, from which the base
 * class supplies Fields() for conversion and Columns() for the declared order.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// An equipment skill record; no table of the game fills it.
struct EquipSkillInfo : FrameWork::ConfigRecord<EquipSkillInfo> {
    int32_t Id = 0;
    std::string EquipSkillDecs;
    int32_t SkillGroup = 0;
    int32_t Weight = 0;
    std::string SkillVal;
    int32_t BaseSkill = 0;
    std::string SkillUpLv;
    int32_t SkillUpVal = 0;

    // The order of the entries is the order Columns() reports. A new member needs an entry here as
    // well, or converting a row leaves it at its default.
    static const FrameWork::RecordSchema<EquipSkillInfo>& Schema() {
        static const FrameWork::RecordSchema<EquipSkillInfo> schema{
            {"Id", &EquipSkillInfo::Id},
            {"EquipSkillDecs", &EquipSkillInfo::EquipSkillDecs},
            {"SkillGroup", &EquipSkillInfo::SkillGroup},
            {"Weight", &EquipSkillInfo::Weight},
            {"SkillVal", &EquipSkillInfo::SkillVal},
            {"BaseSkill", &EquipSkillInfo::BaseSkill},
            {"SkillUpLv", &EquipSkillInfo::SkillUpLv},
            {"SkillUpVal", &EquipSkillInfo::SkillUpVal},
        };
        return schema;
    }
};
