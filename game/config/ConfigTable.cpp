/*
 * Keeps rows in insertion order in one vector, with an index from key to position that Add must
 * extend in step with it.
 */
#include "game/config/ConfigTable.h"

namespace FrameWork {

void ConfigTable::Reserve(size_t rows) {
    rows_.reserve(rows);
    index_.reserve(rows);
}

bool ConfigTable::Add(std::string key, ConfigRow row) {
    // The index takes a copy of the key and the position the row is about to get, so key is still
    // whole for the move below.
    auto [it, added] = index_.try_emplace(key, rows_.size());
    if (!added) return false;
    rows_.emplace_back(std::move(key), std::move(row));
    return true;
}

const ConfigRow* ConfigTable::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second].second;
}

}  // namespace FrameWork
