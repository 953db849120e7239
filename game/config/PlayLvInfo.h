/*
 * Pairs four integer columns with the members of a player level record.
 */
#pragma once

#include <cstdint>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A player level record; no table of the game fills it.
struct PlayLvInfo : FrameWork::ConfigRecord<PlayLvInfo> {
    int32_t Id = 0;
    int32_t Exp = 0;
    int32_t Vitality = 0;
    int32_t LvUpExVit = 0;

    static const FrameWork::RecordSchema<PlayLvInfo>& Schema() {
        // Each entry points to an integer member, so its cell passes through ParseRecordInt and a
        // bad one gives 0 instead of throwing.
        static const FrameWork::RecordSchema<PlayLvInfo> schema{
            {"Id", &PlayLvInfo::Id},
            {"Exp", &PlayLvInfo::Exp},
            {"Vitality", &PlayLvInfo::Vitality},
            {"LvUpExVit", &PlayLvInfo::LvUpExVit},
        };
        return schema;
    }
};
