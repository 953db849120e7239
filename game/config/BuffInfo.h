/*
 * Holds one buff row as plain numbers and text, with a schema that pairs each column name with a
 * member. The row has no logic of its own and checks no ranges; a member keeps its default of zero
 * or empty text until something writes it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A buff: a row of the Buff table, keyed by Id.
struct BuffInfo : FrameWork::ConfigRecord<BuffInfo> {
    int32_t Id = 0;
    std::string Name;
    // A number here, while the Icon of an ability or a chapter is text.
    int32_t Icon = 0;
    std::string BuffSpell;
    std::string TextureId;
    int32_t AttSource = 0;
    std::string AttSourceID;
    int32_t EffectValPer = 0;
    std::string EffectType;
    int32_t EffectVal = 0;
    int32_t Duration = 0;
    int32_t Rate = 0;
    int32_t IsGood = 0;
    int32_t OverlayType = 0;
    // The spelling is also the column name in the schema, so a rename of the column must be made
    // in the table data too.
    int32_t ReflashType = 0;
    int32_t MorphyId = 0;

    static const FrameWork::RecordSchema<BuffInfo>& Schema() {
        static const FrameWork::RecordSchema<BuffInfo> schema{
            {"Id", &BuffInfo::Id},
            {"Name", &BuffInfo::Name},
            {"Icon", &BuffInfo::Icon},
            {"BuffSpell", &BuffInfo::BuffSpell},
            {"TextureId", &BuffInfo::TextureId},
            {"AttSource", &BuffInfo::AttSource},
            {"AttSourceID", &BuffInfo::AttSourceID},
            {"EffectValPer", &BuffInfo::EffectValPer},
            {"EffectType", &BuffInfo::EffectType},
            {"EffectVal", &BuffInfo::EffectVal},
            {"Duration", &BuffInfo::Duration},
            {"Rate", &BuffInfo::Rate},
            {"IsGood", &BuffInfo::IsGood},
            {"OverlayType", &BuffInfo::OverlayType},
            {"ReflashType", &BuffInfo::ReflashType},
            {"MorphyId", &BuffInfo::MorphyId},
        };
        // The reference stays valid after the call because the schema is a static local.
        return schema;
    }
};
