#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "game/config/RecordFields.h"

namespace FrameWork {

// A record's columns as declared, in order. The lookup that DicToObject uses is built from the same
// list, so the column order that content tools read cannot drift from the record's members.
template <class T>
class RecordSchema {
public:
    using Field = typename RecordFields<T>::Field;

    RecordSchema(std::initializer_list<Field> fields) : ordered_(fields), lookup_(fields) {
        columns_.reserve(ordered_.size());
        for (const Field& f : ordered_) columns_.push_back(f.column);
    }

    const RecordFields<T>& Fields() const { return lookup_; }
    const std::vector<std::string_view>& Columns() const { return columns_; }
    const std::vector<Field>& Ordered() const { return ordered_; }

private:
    std::vector<Field> ordered_;
    RecordFields<T> lookup_;
    std::vector<std::string_view> columns_;
};

}  // namespace FrameWork
