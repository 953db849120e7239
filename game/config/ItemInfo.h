/*
 * Binds item columns to integer and text members; the type of the member decides whether a cell is
 * parsed or copied.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// An item record; no table of the game fills it.
struct ItemInfo : FrameWork::ConfigRecord<ItemInfo> {
    int32_t Id = 0;
    int32_t ItemType = 0;
    std::string ItemName;
    int32_t Quality = 0;
    int32_t CostChip = 0;
    // An unreadable or out-of-range cell gives 0, the same as a written 0, so the value alone
    // cannot show a bad cell.
    int32_t Price = 0;
    std::string IconId;
    std::string Desc;
    std::string Tips;
    std::string Content;
    std::string UpgradeDesc;
    std::string UpgradeTips;

    static const FrameWork::RecordSchema<ItemInfo>& Schema() {
        // Built on the first call and reused after that; a column listed twice makes the
        // constructor throw std::logic_error.
        static const FrameWork::RecordSchema<ItemInfo> schema{
            {"Id", &ItemInfo::Id},
            {"ItemType", &ItemInfo::ItemType},
            {"ItemName", &ItemInfo::ItemName},
            {"Quality", &ItemInfo::Quality},
            {"CostChip", &ItemInfo::CostChip},
            {"Price", &ItemInfo::Price},
            {"IconId", &ItemInfo::IconId},
            {"Desc", &ItemInfo::Desc},
            {"Tips", &ItemInfo::Tips},
            {"Content", &ItemInfo::Content},
            {"UpgradeDesc", &ItemInfo::UpgradeDesc},
            {"UpgradeTips", &ItemInfo::UpgradeTips},
        };
        return schema;
    }
};
