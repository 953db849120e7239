#pragma once

#include <cstdint>
#include <string_view>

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

}  // namespace Skill
