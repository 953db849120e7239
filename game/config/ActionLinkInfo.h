#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// The action list of a skill: a row of the ActionLink table, keyed by Id.
struct ActionLinkInfo : FrameWork::ConfigRecord<ActionLinkInfo> {
    int32_t Id = 0;
    int32_t ActGroup = 0;
    std::string ActList;  // ";"-separated ActionConfig keys

    static const FrameWork::RecordSchema<ActionLinkInfo>& Schema() {
        static const FrameWork::RecordSchema<ActionLinkInfo> schema{
            {"Id", &ActionLinkInfo::Id},
            {"ActGroup", &ActionLinkInfo::ActGroup},
            {"ActList", &ActionLinkInfo::ActList},
        };
        return schema;
    }
};
