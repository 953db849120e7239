#pragma once

#include <cstdint>
#include <string>

#include "game/config/ConfigRecord.h"
#include "game/config/RecordSchema.h"

// A shop offer: a row of the Shop table, keyed by ShopId.
struct ShopInfo : FrameWork::ConfigRecord<ShopInfo> {
    int32_t ShopId = 0;
    int32_t Type = 0;  // 3 gold, 2 one boost item, 1 a boost item picked at random from ItemID
    std::string Name;
    std::string Icon;
    std::string Decs;
    int32_t Price = 0;  // diamonds
    int32_t Time = 0;  // gold offer: seconds of current attack
    std::string ItemID;  // ADMultipleItem key, or a ";"-separated list of them

    static const FrameWork::RecordSchema<ShopInfo>& Schema() {
        static const FrameWork::RecordSchema<ShopInfo> schema{
            {"ShopId", &ShopInfo::ShopId},
            {"Type", &ShopInfo::Type},
            {"Name", &ShopInfo::Name},
            {"Icon", &ShopInfo::Icon},
            {"Decs", &ShopInfo::Decs},
            {"Price", &ShopInfo::Price},
            {"Time", &ShopInfo::Time},
            {"ItemID", &ShopInfo::ItemID},
        };
        return schema;
    }
};
