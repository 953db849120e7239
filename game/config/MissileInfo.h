/*
 * Holds one missile row and the schema that connects its column names to the members.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A missile: a row of the Missile table, keyed by Id.
struct MissileInfo : FrameWork::ConfigRecord<MissileInfo> {
    int32_t Id = 0;
    std::string MissilePrefab;
    std::string Warning;
    std::string HitEffect;
    // From here on the members are integers: a blank, fractional or overflowing cell gives 0
    // without an error.
    int32_t FlySpeed = 0;
    int32_t Delay = 0;
    int32_t LifeTime = 0;
    int32_t Time = 0;
    int32_t StartPos = 0;
    int32_t FindSpeed = 0;

    static const FrameWork::RecordSchema<MissileInfo>& Schema() {
        // Ordered() and Columns() keep this order, so moving an entry changes what readers of the
        // column order see; lookup by name does not depend on it.
        static const FrameWork::RecordSchema<MissileInfo> schema{
            {"Id", &MissileInfo::Id},
            {"MissilePrefab", &MissileInfo::MissilePrefab},
            {"Warning", &MissileInfo::Warning},
            {"HitEffect", &MissileInfo::HitEffect},
            {"FlySpeed", &MissileInfo::FlySpeed},
            {"Delay", &MissileInfo::Delay},
            {"LifeTime", &MissileInfo::LifeTime},
            {"Time", &MissileInfo::Time},
            {"StartPos", &MissileInfo::StartPos},
            {"FindSpeed", &MissileInfo::FindSpeed},
        };
        return schema;
    }
};
