/*
 * Pairs a five-member record with the schema that names those members; a freshly made record holds
 * zeros and an empty name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A skill group record; no table of the game fills it.
struct SkillGroupInfo : FrameWork::ConfigRecord<SkillGroupInfo> {
    int32_t Id = 0;
    std::string Name;
    int32_t Lv1chapter = 0;
    int32_t Lv2chapter = 0;
    int32_t Lv3chapter = 0;

    static const FrameWork::RecordSchema<SkillGroupInfo>& Schema() {
        // A function-local static: the first call builds it, and later calls return the same
        // object without building it again.
        static const FrameWork::RecordSchema<SkillGroupInfo> schema{
            {"Id", &SkillGroupInfo::Id},
            {"Name", &SkillGroupInfo::Name},
            {"Lv1chapter", &SkillGroupInfo::Lv1chapter},
            {"Lv2chapter", &SkillGroupInfo::Lv2chapter},
            {"Lv3chapter", &SkillGroupInfo::Lv3chapter},
        };
        return schema;
    }
};
