/*
 * Describes a group record by pairing each column name with a member, so that config code can fill
 * it cell by cell through RecordFields.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A monster group record; no table of the game fills it.
struct GroupInfo : FrameWork::ConfigRecord<GroupInfo> {
    int32_t Id = 0;
    std::string Name;
    int32_t Interval = 0;
    // Text, so the cell is copied as it stands, with no parsing.
    std::string MosterId;

    static const FrameWork::RecordSchema<GroupInfo>& Schema() {
        static const FrameWork::RecordSchema<GroupInfo> schema{
            {"Id", &GroupInfo::Id},
            {"Name", &GroupInfo::Name},
            {"Interval", &GroupInfo::Interval},
            {"MosterId", &GroupInfo::MosterId},
        };
        return schema;
    }
};
