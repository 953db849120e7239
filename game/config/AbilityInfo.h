#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A skill the player learns and levels up with gold: one row of the Ability table, keyed by Id.
// Costs and attacks are thousandths in their large-number unit.
struct AbilityInfo : FrameWork::ConfigRecord<AbilityInfo> {
    int32_t Id = 0;
    std::string Icon;
    int32_t BaseCost = 0;  // thousandths, in the unit CostUnit
    int32_t CostUnit = 0;
    int32_t BaseAtk = 0;  // thousandths, in the unit AtkUnit
    int32_t AtkUnit = 0;
    int32_t LearnTime = 0;  // seconds; below 1 the skill is learnt at once
    int32_t NeedStage = 0;  // stage level needed before learning
    int32_t ActionLink = 0;  // ActionLink row the hero fights with while this is the highest owned skill

    static const FrameWork::RecordSchema<AbilityInfo>& Schema() {
        static const FrameWork::RecordSchema<AbilityInfo> schema{
            {"Id", &AbilityInfo::Id},
            {"Icon", &AbilityInfo::Icon},
            {"BaseCost", &AbilityInfo::BaseCost},
            {"CostUnit", &AbilityInfo::CostUnit},
            {"BaseAtk", &AbilityInfo::BaseAtk},
            {"AtkUnit", &AbilityInfo::AtkUnit},
            {"LearnTime", &AbilityInfo::LearnTime},
            {"NeedStage", &AbilityInfo::NeedStage},
            {"ActionLink", &AbilityInfo::ActionLink},
        };
        return schema;
    }
};
