#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A large-number unit: a row of the Unit table, keyed by UnitID; unit n stands for 1000 to the power n.
struct UnitInfo : FrameWork::ConfigRecord<UnitInfo> {
    int32_t UnitID = 0;
    std::string Abbreviation;  // suffix shown after a number in this unit

    static const FrameWork::RecordSchema<UnitInfo>& Schema() {
        static const FrameWork::RecordSchema<UnitInfo> schema{
            {"UnitID", &UnitInfo::UnitID},
            {"Abbreviation", &UnitInfo::Abbreviation},
        };
        return schema;
    }
};
