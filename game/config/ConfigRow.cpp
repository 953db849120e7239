/*
 * Keeps a row's cells in one vector and finds them by walking it. The constructor and try_emplace
 * both go through find, which is what keeps column names unique within a row.
 */
#include "game/config/ConfigRow.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace FrameWork {

ConfigRow::ConfigRow(std::initializer_list<value_type> cells) {
    cells_.reserve(cells.size());
    for (const auto& [column, cell] : cells) try_emplace(column, cell);
}

std::pair<ConfigRow::const_iterator, bool> ConfigRow::try_emplace(std::string_view column, std::string_view cell) {
    if (const auto taken = find(column); taken != end()) return {taken, false};
    // May move the cells, so iterators and cell references taken earlier must not be used after a
    // successful add.
    cells_.emplace_back(column, cell);
    return {std::prev(cells_.end()), true};
}

ConfigRow::const_iterator ConfigRow::find(std::string_view column) const {
    return std::find_if(cells_.begin(), cells_.end(), [&](const value_type& c) { return c.first == column; });
}

const std::string& ConfigRow::at(std::string_view column) const {
    const auto cell = find(column);
    if (cell == end()) throw std::out_of_range("config row has no column '" + std::string(column) + "'");
    return cell->second;
}

}  // namespace FrameWork
