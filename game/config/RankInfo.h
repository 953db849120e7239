/*
 * Ties rank columns to members through a schema that RecordFields searches by name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A rank record; no table of the game fills it.
struct RankInfo : FrameWork::ConfigRecord<RankInfo> {
    int32_t Id = 0;
    std::string Name;
    // An integer despite its name: a cell holding words reads as 0.
    int32_t explain = 0;
    std::string reward;
    std::string ExtraReward1;
    std::string ExtraReward2;

    static const FrameWork::RecordSchema<RankInfo>& Schema() {
        // explain and reward start in lower case, and these strings must stay spelled like the
        // columns.
        static const FrameWork::RecordSchema<RankInfo> schema{
            {"Id", &RankInfo::Id},
            {"Name", &RankInfo::Name},
            {"explain", &RankInfo::explain},
            {"reward", &RankInfo::reward},
            {"ExtraReward1", &RankInfo::ExtraReward1},
            {"ExtraReward2", &RankInfo::ExtraReward2},
        };
        return schema;
    }
};
