#pragma once

#include <string_view>
#include <vector>

#include "game/config/RecordFields.h"
#include "game/config/RecordSchema.h"

namespace FrameWork {

// Base of the config records: T declares its columns once, in
//   static const RecordSchema<T>& Schema();
// and gets from it the Fields() that ConfigMgr::DicToObject<T> needs and its Columns() in order.
template <class T>
struct ConfigRecord {
    static const RecordFields<T>& Fields() { return T::Schema().Fields(); }
    static const std::vector<std::string_view>& Columns() { return T::Schema().Columns(); }
};

}  // namespace FrameWork
