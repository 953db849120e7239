/*
 * Describes one sign-in day as a plain record and lists, in a schema, the text name that goes with
 * each member.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A sign-in day: a row of the Signin table, keyed by Id; file order is day order.
struct SigninInfo : FrameWork::ConfigRecord<SigninInfo> {
    int32_t Id = 0;
    std::string Name;
    std::string Decs;
    int32_t MissionType = 0;
    std::string Reward;
    int32_t AdPower = 0;
    int32_t Fmission = 0;
    std::string Icon_min;
    std::string Icon_max;

    static const FrameWork::RecordSchema<SigninInfo>& Schema() {
        // Built on the first call and shared by later ones, so the returned reference stays good.
        // A new member needs its own entry here, with the name spelled as the data spells it, or
        // the schema does not know it.
        static const FrameWork::RecordSchema<SigninInfo> schema{
            {"Id", &SigninInfo::Id},
            {"Name", &SigninInfo::Name},
            {"Decs", &SigninInfo::Decs},
            {"MissionType", &SigninInfo::MissionType},
            {"Reward", &SigninInfo::Reward},
            {"AdPower", &SigninInfo::AdPower},
            {"Fmission", &SigninInfo::Fmission},
            {"Icon_min", &SigninInfo::Icon_min},
            {"Icon_max", &SigninInfo::Icon_max},
        };
        return schema;
    }
};
