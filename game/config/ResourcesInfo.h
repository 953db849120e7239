#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A resource record; no table of the game fills it.
struct ResourcesInfo : FrameWork::ConfigRecord<ResourcesInfo> {
    int32_t ID = 0;
    std::string Name;

    static const FrameWork::RecordSchema<ResourcesInfo>& Schema() {
        static const FrameWork::RecordSchema<ResourcesInfo> schema{
            {"ID", &ResourcesInfo::ID},
            {"Name", &ResourcesInfo::Name},
        };
        return schema;
    }
};
