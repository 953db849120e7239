/*
 * Holds one row of animation data and the schema that ties each column name to its member. The
 * schema works through member pointers, so one shared table of them serves every row.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// One hero animation: a row of the ActionConfig table, keyed by the animation name.
// Frame counts are frames of 0.033 s.
struct ActionConfigInfo : FrameWork::ConfigRecord<ActionConfigInfo> {
    std::string Id;
    int32_t ActGroup = 0;
    int32_t ActType = 0;
    // At 0.033 s a frame, a count of 10 stands for 0.33 s.
    int32_t HitFrame = 0;
    int32_t RecruitFrame = 0;
    int32_t Pause = 0;
    int32_t TotalFrame = 0;
    std::string EffectName;

    static const FrameWork::RecordSchema<ActionConfigInfo>& Schema() {
        // Built on the first call and then shared. A new member needs an entry here as well, or
        // the schema does not know it.
        static const FrameWork::RecordSchema<ActionConfigInfo> schema{
            {"Id", &ActionConfigInfo::Id},
            {"ActGroup", &ActionConfigInfo::ActGroup},
            {"ActType", &ActionConfigInfo::ActType},
            {"HitFrame", &ActionConfigInfo::HitFrame},
            {"RecruitFrame", &ActionConfigInfo::RecruitFrame},
            {"Pause", &ActionConfigInfo::Pause},
            {"TotalFrame", &ActionConfigInfo::TotalFrame},
            {"EffectName", &ActionConfigInfo::EffectName},
        };
        return schema;
    }
};
