/*
 * Holds the settings of one skill as flat numbers and strings, and ties each to a text name
 * through a schema. The record has no logic of its own: it neither checks ranges nor resolves the
 * ids it carries, so code that reads a skill has to do both.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A combat skill: a row of the Skill table, keyed by Id.
struct SkillInfo : FrameWork::ConfigRecord<SkillInfo> {
    // Numbers start at 0 and strings start empty, so a member that nothing fills cannot be told
    // apart from one filled with 0 or "".
    int32_t Id = 0;
    std::string Name;
    int32_t Ascription = 0;
    std::string Des;
    int32_t Lv = 0;
    int32_t SkillType = 0;
    int32_t Trigger = 0;
    int32_t TriggerNum = 0;
    // An int32_t rather than a bool, as is IsHit below, so the type itself does not limit it to 0
    // and 1.
    int32_t IsNormalAtk = 0;
    int32_t SkillChange = 0;
    int32_t UseRule = 0;
    int32_t TriggerProb = 0;
    int32_t IsHit = 0;
    int32_t TargSelect = 0;
    int32_t StartCD = 0;
    int32_t SkillCD = 0;
    int32_t AtkRangeType = 0;
    int32_t TargetType = 0;
    int32_t AtkRange = 0;
    int32_t DamRange = 0;
    int32_t Distance = 0;
    int32_t Missile = 0;
    int32_t Multiple = 0;
    int32_t MultDelay = 0;
    int32_t Buff1Id = 0;
    int32_t Skill_Ref = 0;
    std::string SpellEffect;
    std::string SkillIcon;
    std::string SkillImage;
    int32_t ActionId = 0;
    int32_t Shake = 0;

    static const FrameWork::RecordSchema<SkillInfo>& Schema() {
        // Entries bind a name to a member pointer, and the compiler cannot check that the two
        // belong together: swapping the pointers of StartCD and SkillCD would still compile. Keep
        // name and pointer in step when adding or renaming a member.
        static const FrameWork::RecordSchema<SkillInfo> schema{
            {"Id", &SkillInfo::Id},
            {"Name", &SkillInfo::Name},
            {"Ascription", &SkillInfo::Ascription},
            {"Des", &SkillInfo::Des},
            {"Lv", &SkillInfo::Lv},
            {"SkillType", &SkillInfo::SkillType},
            {"Trigger", &SkillInfo::Trigger},
            {"TriggerNum", &SkillInfo::TriggerNum},
            {"IsNormalAtk", &SkillInfo::IsNormalAtk},
            {"SkillChange", &SkillInfo::SkillChange},
            {"UseRule", &SkillInfo::UseRule},
            {"TriggerProb", &SkillInfo::TriggerProb},
            {"IsHit", &SkillInfo::IsHit},
            {"TargSelect", &SkillInfo::TargSelect},
            {"StartCD", &SkillInfo::StartCD},
            {"SkillCD", &SkillInfo::SkillCD},
            {"AtkRangeType", &SkillInfo::AtkRangeType},
            {"TargetType", &SkillInfo::TargetType},
            {"AtkRange", &SkillInfo::AtkRange},
            {"DamRange", &SkillInfo::DamRange},
            {"Distance", &SkillInfo::Distance},
            {"Missile", &SkillInfo::Missile},
            {"Multiple", &SkillInfo::Multiple},
            {"MultDelay", &SkillInfo::MultDelay},
            {"Buff1Id", &SkillInfo::Buff1Id},
            {"Skill_Ref", &SkillInfo::Skill_Ref},
            {"SpellEffect", &SkillInfo::SpellEffect},
            {"SkillIcon", &SkillInfo::SkillIcon},
            {"SkillImage", &SkillInfo::SkillImage},
            {"ActionId", &SkillInfo::ActionId},
            {"Shake", &SkillInfo::Shake},
        };
        return schema;
    }
};
