#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/config/ConfigMgr.h"

namespace Skill {

// The record of a table's row by its Id, from the records the config store keeps converted: skills,
// buffs and missiles are looked up with every hit, and this allocates nothing. nullptr when the
// table or the row is not there.
template <class T>
const T* ConfigRecordOf(std::string_view table, int32_t id) {
    for (const T& record : FrameWork::ConfigMgr::Instance().Records<T>(table))
        if (record.Id == id) return &record;
    return nullptr;
}

// The same record sharing its table's list: a holder that keeps it (a buff keeps its row for its
// whole life) reads the row it was made from even after the tables load again.
template <class T>
std::shared_ptr<const T> SharedConfigRecordOf(std::string_view table, int32_t id) {
    std::shared_ptr<const std::vector<T>> records = FrameWork::ConfigMgr::Instance().SharedRecords<T>(table);
    if (!records) return nullptr;
    for (const T& record : *records)
        if (record.Id == id) return std::shared_ptr<const T>(std::move(records), &record);
    return nullptr;
}

}  // namespace Skill
