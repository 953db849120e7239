/*
 * Maps the columns of a hero row to typed members through one static schema. RecordFields::Set
 * finds the member by column name and writes it: integer cells go through ParseRecordInt, text
 * cells are copied. A new column needs both a member and a schema entry, since Set throws
 * std::out_of_range for a column without an entry.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A hero: a row of the Hero table, keyed by Id. Sizes are thousandths.
struct HeroInfo : FrameWork::ConfigRecord<HeroInfo> {
    int32_t Id = 0;
    std::string Name;
    std::string Honor;
    int32_t Gender = 0;
    int32_t AvatarType = 0;
    int32_t Health = 0;
    int32_t Attack = 0;
    int32_t Defense = 0;
    int32_t MoveSpeed = 0;
    int32_t AtkId = 0;
    int32_t AtkRange = 0;  // thousandths, scaled by Scale
    // Text, unlike AtkId: the cell is copied unparsed, blanks included.
    std::string ChargeId;
    int32_t Skill1Id = 0;
    int32_t Skill2Id = 0;
    int32_t StartSkill = 0;
    int32_t DeadSkill = 0;
    std::string Prefab;
    int32_t Radius = 0;  // thousandths, scaled by Scale
    int32_t BarPos = 0;
    // A fraction cannot be written directly: a cell of "1.5" reads as 0, while 1500 stands for
    // 1.5.
    int32_t Scale = 0;  // thousandths

    static const FrameWork::RecordSchema<HeroInfo>& Schema() {
        static const FrameWork::RecordSchema<HeroInfo> schema{
            {"Id", &HeroInfo::Id},
            {"Name", &HeroInfo::Name},
            {"Honor", &HeroInfo::Honor},
            {"Gender", &HeroInfo::Gender},
            {"AvatarType", &HeroInfo::AvatarType},
            {"Health", &HeroInfo::Health},
            {"Attack", &HeroInfo::Attack},
            {"Defense", &HeroInfo::Defense},
            {"MoveSpeed", &HeroInfo::MoveSpeed},
            {"AtkId", &HeroInfo::AtkId},
            {"AtkRange", &HeroInfo::AtkRange},
            {"ChargeId", &HeroInfo::ChargeId},
            {"Skill1Id", &HeroInfo::Skill1Id},
            {"Skill2Id", &HeroInfo::Skill2Id},
            {"StartSkill", &HeroInfo::StartSkill},
            {"DeadSkill", &HeroInfo::DeadSkill},
            {"Prefab", &HeroInfo::Prefab},
            {"Radius", &HeroInfo::Radius},
            {"BarPos", &HeroInfo::BarPos},
            {"Scale", &HeroInfo::Scale},
        };
        return schema;
    }
};
