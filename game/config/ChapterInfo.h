#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A chapter: a row of the Chapter table, keyed by Id.
struct ChapterInfo : FrameWork::ConfigRecord<ChapterInfo> {
    int32_t Id = 0;
    std::string Name;
    std::string Icon;
    std::string BGId;  // scene key of the chapter's background
    int32_t StageStartId = 0;  // the Monster level of the chapter's first stage
    int32_t StageCount = 0;    // stage levels in the chapter

    // The Monster row of a stage of this chapter: the chapters' walls run on as one curve. A start
    // below 1 counts as 1.
    int32_t MonsterLevel(int32_t stage) const { return std::max(StageStartId, 1) + stage - 1; }

    static const FrameWork::RecordSchema<ChapterInfo>& Schema() {
        static const FrameWork::RecordSchema<ChapterInfo> schema{
            {"Id", &ChapterInfo::Id},
            {"Name", &ChapterInfo::Name},
            {"Icon", &ChapterInfo::Icon},
            {"BGId", &ChapterInfo::BGId},
            {"StageStartId", &ChapterInfo::StageStartId},
            {"StageCount", &ChapterInfo::StageCount},
        };
        return schema;
    }
};
