#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace FrameWork {

// One row of a config table: column name -> cell text, all kept as text, in the file's column
// order. A row has a handful of columns, so a look-up walks them: no dearer than hashing, and a
// table of thousands of rows is built with one allocation a row instead of one a cell.
class ConfigRow {
public:
    using value_type = std::pair<std::string, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;

    ConfigRow() = default;
    // A column given twice keeps its first cell, as try_emplace does.
    ConfigRow(std::initializer_list<value_type> cells);

    void reserve(size_t columns) { cells_.reserve(columns); }
    // Adds the cell under column; false (and nothing changes) when the column is taken.
    std::pair<const_iterator, bool> try_emplace(std::string_view column, std::string_view cell);

    const_iterator find(std::string_view column) const;
    bool contains(std::string_view column) const { return find(column) != end(); }
    // The cell; std::out_of_range naming the column when the row has none.
    const std::string& at(std::string_view column) const;
    size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    const_iterator begin() const { return cells_.begin(); }
    const_iterator end() const { return cells_.end(); }

private:
    std::vector<value_type> cells_;
};

}  // namespace FrameWork
