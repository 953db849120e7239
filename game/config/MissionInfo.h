/*
 * Lists the columns of a mission record next to the members they fill, with the schema as the
 * single source for both lookup and column order.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A mission record; no table of the game fills it.
struct MissionInfo : FrameWork::ConfigRecord<MissionInfo> {
    int32_t Id = 0;
    std::string Name;
    std::string Decs;
    int32_t MissionType = 0;
    int32_t Fmission = 0;
    // Copied as text, so a malformed value is not turned into 0 as in the integer columns.
    std::string MissionTime;
    int32_t OpenChapter = 0;
    std::string Reward;
    std::string ExReward;
    int32_t Chance = 0;
    int32_t AdPower = 0;

    static const FrameWork::RecordSchema<MissionInfo>& Schema() {
        // The strings are the lookup keys: renaming a member leaves its column name as it is, so
        // the two can change separately.
        static const FrameWork::RecordSchema<MissionInfo> schema{
            {"Id", &MissionInfo::Id},
            {"Name", &MissionInfo::Name},
            {"Decs", &MissionInfo::Decs},
            {"MissionType", &MissionInfo::MissionType},
            {"Fmission", &MissionInfo::Fmission},
            {"MissionTime", &MissionInfo::MissionTime},
            {"OpenChapter", &MissionInfo::OpenChapter},
            {"Reward", &MissionInfo::Reward},
            {"ExReward", &MissionInfo::ExReward},
            {"Chance", &MissionInfo::Chance},
            {"AdPower", &MissionInfo::AdPower},
        };
        return schema;
    }
};
