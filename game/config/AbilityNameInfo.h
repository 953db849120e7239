#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// What the skills list calls an ability: a row of the AbilityName table, keyed by the ability's Id.
// The names live beside the Ability table so that its columns stay as the game's balance needs them.
struct AbilityNameInfo : FrameWork::ConfigRecord<AbilityNameInfo> {
    int32_t Id = 0;
    std::string Name;

    static const FrameWork::RecordSchema<AbilityNameInfo>& Schema() {
        static const FrameWork::RecordSchema<AbilityNameInfo> schema{
            {"Id", &AbilityNameInfo::Id},
            {"Name", &AbilityNameInfo::Name},
        };
        return schema;
    }
};
