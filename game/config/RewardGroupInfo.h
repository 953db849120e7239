#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A reward group record; no table of the game fills it.
struct RewardGroupInfo : FrameWork::ConfigRecord<RewardGroupInfo> {
    int32_t Id = 0;
    std::string RewardInfo;

    static const FrameWork::RecordSchema<RewardGroupInfo>& Schema() {
        static const FrameWork::RecordSchema<RewardGroupInfo> schema{
            {"Id", &RewardGroupInfo::Id},
            {"RewardInfo", &RewardGroupInfo::RewardInfo},
        };
        return schema;
    }
};
