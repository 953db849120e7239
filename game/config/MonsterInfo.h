#pragma once

#include <cstdint>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// The monster of one stage level: a row of the Monster table, keyed by Lv.
// A stage level without a row has no monster.
struct MonsterInfo : FrameWork::ConfigRecord<MonsterInfo> {
    int32_t Lv = 0;
    int32_t HpUnit = 0;  // large-number unit of Health
    int32_t Scale = 0;
    int32_t Health = 0;  // thousandths, in the unit HpUnit

    static const FrameWork::RecordSchema<MonsterInfo>& Schema() {
        static const FrameWork::RecordSchema<MonsterInfo> schema{
            {"Lv", &MonsterInfo::Lv},
            {"HpUnit", &MonsterInfo::HpUnit},
            {"Scale", &MonsterInfo::Scale},
            {"Health", &MonsterInfo::Health},
        };
        return schema;
    }
};
