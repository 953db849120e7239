/*
 * Pairs a plain record with the schema that maps column names onto its members, so that
 * ConfigMgr::DicToObject can fill one from a config row through the inherited Fields().
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A combo skill record; no table of the game fills it.
struct ComboSkillInfo : FrameWork::ConfigRecord<ComboSkillInfo> {
    int32_t Id = 0;
    std::string Name;
    std::string Desc;
    std::string IconId;
    int32_t UnlockID = 0;
    std::string NeedItem;
    int32_t SkillID = 0;

    // Built on the first call and shared afterwards. DicToObject throws for a column without an
    // entry here, and a member without an entry keeps its default.
    static const FrameWork::RecordSchema<ComboSkillInfo>& Schema() {
        static const FrameWork::RecordSchema<ComboSkillInfo> schema{
            {"Id", &ComboSkillInfo::Id},
            {"Name", &ComboSkillInfo::Name},
            {"Desc", &ComboSkillInfo::Desc},
            {"IconId", &ComboSkillInfo::IconId},
            {"UnlockID", &ComboSkillInfo::UnlockID},
            {"NeedItem", &ComboSkillInfo::NeedItem},
            {"SkillID", &ComboSkillInfo::SkillID},
        };
        return schema;
    }
};
