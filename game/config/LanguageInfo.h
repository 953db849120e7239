#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A language text record; no table of the game fills it (texts are read from the language table).
struct LanguageInfo : FrameWork::ConfigRecord<LanguageInfo> {
    int32_t Id = 0;
    std::string name;
    std::string value;

    static const FrameWork::RecordSchema<LanguageInfo>& Schema() {
        static const FrameWork::RecordSchema<LanguageInfo> schema{
            {"Id", &LanguageInfo::Id},
            {"name", &LanguageInfo::name},
            {"value", &LanguageInfo::value},
        };
        return schema;
    }
};
