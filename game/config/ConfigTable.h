#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/StringHash.h"
#include "game/config/ConfigRow.h"

namespace FrameWork {

// A parsed config table: row key -> row. Readers look rows up by key and also walk the rows in
// file order (sign-in days, unit suffixes, level tiers), so the order is kept beside the index.
class ConfigTable {
public:
    using Entry = std::pair<std::string, ConfigRow>;

    void Reserve(size_t rows);
    // Adds the row under key; false (and nothing changes) when the key is taken: the first row wins.
    bool Add(std::string key, ConfigRow row);

    const ConfigRow* Find(std::string_view key) const;
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return rows_.begin(); }
    std::vector<Entry>::const_iterator end() const { return rows_.end(); }

private:
    std::vector<Entry> rows_;
    eng::StringMap<size_t> index_;  // row key -> position in rows_
};

}  // namespace FrameWork
