#pragma once

#include <cstdint>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A level tier shared by every skill: one row of the AbilityEx table, scanned in file order.
struct AbilityExInfo : FrameWork::ConfigRecord<AbilityExInfo> {
    int32_t LvStart = 0;
    int32_t LvEnd = 0;
    int32_t Cost = 0;
    int32_t BaseVal = 0;
    int32_t ExVal = 0;
    int32_t Reward = 0;  // diamonds on reaching the tier's first level

    static const FrameWork::RecordSchema<AbilityExInfo>& Schema() {
        static const FrameWork::RecordSchema<AbilityExInfo> schema{
            {"LvStart", &AbilityExInfo::LvStart},
            {"LvEnd", &AbilityExInfo::LvEnd},
            {"Cost", &AbilityExInfo::Cost},
            {"BaseVal", &AbilityExInfo::BaseVal},
            {"ExVal", &AbilityExInfo::ExVal},
            {"Reward", &AbilityExInfo::Reward},
        };
        return schema;
    }
};
