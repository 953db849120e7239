/*
 * Connects one MonsterRes row to typed members by column name, with integers parsed and the prefab
 * and effect cells copied as text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// The model of a monster or wall: a row of the MonsterRes table, keyed by ID.
struct MonsterResInfo : FrameWork::ConfigRecord<MonsterResInfo> {
    // The key column is spelled ID here, not Id as in HeroInfo; the schema string has to match the
    // column name in the table.
    int32_t ID = 0;
    std::string Prefab;
    int32_t BrokeType = 0;
    int32_t BarPos = 0;
    int32_t BarRot = 0;
    std::string EffectBroke;
    std::string EffectDead;
    // Whole frames only: a cell of "2.5" reads as 0.
    int32_t DeadTime = 0;  // frames

    static const FrameWork::RecordSchema<MonsterResInfo>& Schema() {
        static const FrameWork::RecordSchema<MonsterResInfo> schema{
            {"ID", &MonsterResInfo::ID},
            {"Prefab", &MonsterResInfo::Prefab},
            {"BrokeType", &MonsterResInfo::BrokeType},
            {"BarPos", &MonsterResInfo::BarPos},
            {"BarRot", &MonsterResInfo::BarRot},
            {"EffectBroke", &MonsterResInfo::EffectBroke},
            {"EffectDead", &MonsterResInfo::EffectDead},
            {"DeadTime", &MonsterResInfo::DeadTime},
        };
        return schema;
    }
};
