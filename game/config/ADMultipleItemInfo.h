#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A boost item: a row of the ADMultipleItem table, keyed by ID.
struct ADMultipleItemInfo : FrameWork::ConfigRecord<ADMultipleItemInfo> {
    int32_t ID = 0;
    std::string Name;
    std::string Decs;
    int32_t Multiple = 0;  // attack multiplier while the boost runs
    int32_t Time = 0;  // seconds
    std::string Icon;

    static const FrameWork::RecordSchema<ADMultipleItemInfo>& Schema() {
        static const FrameWork::RecordSchema<ADMultipleItemInfo> schema{
            {"ID", &ADMultipleItemInfo::ID},
            {"Name", &ADMultipleItemInfo::Name},
            {"Decs", &ADMultipleItemInfo::Decs},
            {"Multiple", &ADMultipleItemInfo::Multiple},
            {"Time", &ADMultipleItemInfo::Time},
            {"Icon", &ADMultipleItemInfo::Icon},
        };
        return schema;
    }
};
