#pragma once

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
    int32_t StageStartId = 0;
    int32_t StageCount = 0;  // stage levels in the chapter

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
