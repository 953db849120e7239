/*
 * Keeps a small record and its name-to-member schema side by side, so that a change to one is
 * easily carried to the other.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A game system record; no table of the game fills it.
struct SystemIDInfo : FrameWork::ConfigRecord<SystemIDInfo> {
    int32_t Id = 0;
    std::string Name;
    int32_t OpenCondition = 0;

    static const FrameWork::RecordSchema<SystemIDInfo>& Schema() {
        // Created once, on first use, then handed out by const reference.
        static const FrameWork::RecordSchema<SystemIDInfo> schema{
            {"Id", &SystemIDInfo::Id},
            {"Name", &SystemIDInfo::Name},
            {"OpenCondition", &SystemIDInfo::OpenCondition},
        };
        return schema;
    }
};
