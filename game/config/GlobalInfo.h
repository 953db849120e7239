#pragma once

#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// One setting of the Global table, keyed by name; GlobalData reads the values.
struct GlobalInfo : FrameWork::ConfigRecord<GlobalInfo> {
    std::string name;
    std::string value;

    static const FrameWork::RecordSchema<GlobalInfo>& Schema() {
        static const FrameWork::RecordSchema<GlobalInfo> schema{
            {"name", &GlobalInfo::name},
            {"value", &GlobalInfo::value},
        };
        return schema;
    }
};
