#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ConfigTable.h"

namespace FrameWork {

// Where the data starts and how cells are cut; ConfigMgr's linestart, rowstart and splitword.
struct ConfigTableLayout {
    int32_t linestart = 1;  // line 0 is the header
    int32_t rowstart = 0;   // first cell index stored in a row
    char separator = ',';
};

struct ParsedConfigTable {
    ConfigTable table;
    int32_t length = 0;                 // lines after the header up to the first empty line
    int32_t textAfterEnd = 0;           // 1-based line of the first text after that empty line; 0: none
    std::vector<std::string> warnings;  // the store's warning texts, in the order they arose
    std::string error;                  // set when a line has more cells than the header: unusable
};

// Reads a config table text. Lines end at LF, CR or CRLF and reading stops at the first empty
// line. Cells are cut at every separator with no quoting, escaping or trimming. A line whose first
// cell is empty is skipped, a repeated row key keeps the first row, a repeated column keeps the
// first cell; each of these adds a warning. Pure: logs nothing and needs no engine.
ParsedConfigTable ParseConfigTable(std::string_view name, std::string_view text, const ConfigTableLayout& layout = {});

}  // namespace FrameWork
