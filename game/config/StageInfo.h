/*
 * Couples a stage record with the schema that exposes its members by name, five of them numbers
 * and one text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A stage record; no table of the game fills it.
struct StageInfo : FrameWork::ConfigRecord<StageInfo> {
    int32_t Id = 0;
    int32_t GroupLv = 0;
    int32_t Reward = 0;
    int32_t GoldReward = 0;
    int32_t Exp = 0;
    // Text, unlike the numeric Id, so its schema entry binds a string member; changing the type
    // changes what that entry accepts.
    std::string GroupId;

    static const FrameWork::RecordSchema<StageInfo>& Schema() {
        static const FrameWork::RecordSchema<StageInfo> schema{
            {"Id", &StageInfo::Id},
            {"GroupLv", &StageInfo::GroupLv},
            {"Reward", &StageInfo::Reward},
            {"GoldReward", &StageInfo::GoldReward},
            {"Exp", &StageInfo::Exp},
            {"GroupId", &StageInfo::GroupId},
        };
        return schema;
    }
};
