#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A row of the settings table ConfigSettings: the asset key of one table to load.
struct ConfigSettingsInfo : FrameWork::ConfigRecord<ConfigSettingsInfo> {
    int32_t Id = 0;
    std::string ConfigName;

    static const FrameWork::RecordSchema<ConfigSettingsInfo>& Schema() {
        static const FrameWork::RecordSchema<ConfigSettingsInfo> schema{
            {"Id", &ConfigSettingsInfo::Id},
            {"ConfigName", &ConfigSettingsInfo::ConfigName},
        };
        return schema;
    }
};
