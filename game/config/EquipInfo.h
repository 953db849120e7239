/*
 * Describes a row of equipment data and how it is read: the schema ties each column name to a
 * member, and the inherited Fields() hands that mapping to ConfigMgr::DicToObject. The member's
 * type decides the conversion, integers being parsed and strings taken over unchanged.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A piece of equipment: a row of the Equip table, keyed by Id.
struct EquipInfo : FrameWork::ConfigRecord<EquipInfo> {
    int32_t Id = 0;
    std::string EquipName;
    int32_t EquipType = 0;
    int32_t Quality = 0;
    std::string IconId;
    std::string SourceID;
    // The raw cell text, neither split nor checked when the record is filled.
    std::string BaseVal;
    int32_t LvMax = 0;
    std::string LvUpVal;
    std::string RndVal;
    std::string SuccessRate;
    int32_t LvUpPer = 0;
    std::string LvUpGold;
    std::string LvUpChip;
    std::string AdditionalId;
    // As the last column, this is the first to be absent when a line is shorter than a header in
    // this order; it then stays 0.
    int32_t ActionID = 0;

    // Column names must match the table header exactly, since DicToObject throws for a column not
    // declared here.
    static const FrameWork::RecordSchema<EquipInfo>& Schema() {
        static const FrameWork::RecordSchema<EquipInfo> schema{
            {"Id", &EquipInfo::Id},
            {"EquipName", &EquipInfo::EquipName},
            {"EquipType", &EquipInfo::EquipType},
            {"Quality", &EquipInfo::Quality},
            {"IconId", &EquipInfo::IconId},
            {"SourceID", &EquipInfo::SourceID},
            {"BaseVal", &EquipInfo::BaseVal},
            {"LvMax", &EquipInfo::LvMax},
            {"LvUpVal", &EquipInfo::LvUpVal},
            {"RndVal", &EquipInfo::RndVal},
            {"SuccessRate", &EquipInfo::SuccessRate},
            {"LvUpPer", &EquipInfo::LvUpPer},
            {"LvUpGold", &EquipInfo::LvUpGold},
            {"LvUpChip", &EquipInfo::LvUpChip},
            {"AdditionalId", &EquipInfo::AdditionalId},
            {"ActionID", &EquipInfo::ActionID},
        };
        return schema;
    }
};
