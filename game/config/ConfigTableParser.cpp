/*
 * Turns the text of one table into rows in a single pass. ReadLines cuts the text into lines, the
 * first of which becomes the header, and the reader then splits each data line and pairs its cells
 * with the header by position. Lines and cells are views into the caller's text until they are
 * copied into the table. Warnings and the error are gathered in the result, and an error ends the
 * reading with the rows so far still in the table.
 */
#include "game/config/ConfigTableParser.h"

#include <algorithm>

namespace FrameWork {
namespace {

struct Lines {
    std::vector<std::string_view> lines;
    int32_t textAfterEnd = 0;  // see ParsedConfigTable::textAfterEnd
};

// Lines up to the first empty one; a final line break therefore ends the text without adding a line.
Lines ReadLines(std::string_view text) {
    Lines out;
    size_t pos = 0;
    // Steps over one line break: two characters for CRLF, otherwise one.
    auto next = [&](size_t end) { return end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1); };
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        if (end == pos) break;
        out.lines.push_back(text.substr(pos, end - pos));
        pos = next(end);
    }
    // What follows the end is never read, but a table that goes on past a blank line is worth a word.
    for (int32_t line = static_cast<int32_t>(out.lines.size()) + 1; pos < text.size(); ++line, pos = next(pos)) {
        if (text[pos] == '\r' || text[pos] == '\n') continue;
        out.textAfterEnd = line;
        break;
    }
    return out;
}

void SplitCells(std::string_view line, char separator, std::vector<std::string_view>& cells) {
    cells.clear();
    size_t pos = 0;
    for (size_t cut; (cut = line.find(separator, pos)) != std::string_view::npos; pos = cut + 1)
        cells.push_back(line.substr(pos, cut - pos));
    // The rest after the last separator is a cell too, so there is at least one cell, and "a,,b,"
    // gives four: a, an empty one, b and an empty one.
    cells.push_back(line.substr(pos));
}

// Holds references to the layout and the result, and views into the text, so it must not outlive
// the parse call. cells_ is refilled for each line to reuse its storage.
class Reader {
public:
    Reader(std::string_view name, const ConfigTableLayout& layout, ParsedConfigTable& out)
        : name_(name), layout_(layout), out_(out) {}

    void Read(std::string_view text) {
        auto [lines, textAfterEnd] = ReadLines(text);
        out_.textAfterEnd = textAfterEnd;
        // Counted before any line is judged, so lines skipped later for an empty or repeated key
        // are included.
        out_.length = std::max<int32_t>(0, static_cast<int32_t>(lines.size()) - layout_.linestart);
        if (lines.empty()) return;
        SplitCells(lines[0], layout_.separator, header_);
        out_.table.Reserve(lines.size());
        for (size_t i = static_cast<size_t>(std::max(layout_.linestart, 0)); i < lines.size(); ++i)
            if (!ReadLine(lines, i)) return;
    }

private:
    // False when the line makes the table unusable.
    bool ReadLine(const std::vector<std::string_view>& lines, size_t i) {
        SplitCells(lines[i], layout_.separator, cells_);
        // The first cell is the row key whatever rowstart says; rowstart only decides which cells
        // are stored.
        if (cells_[0].empty()) {
            Warn("[ConfigMgr. getData] Empty Index " + name_ + ", " + std::to_string(i));
            return true;
        }
        // Must come before BuildRow, which indexes the header by cell position. A shorter line is
        // accepted, and its row simply lacks the last columns.
        if (cells_.size() > header_.size()) {
            out_.error = name_ + " line " + std::to_string(i + 1) + ": " + std::to_string(cells_.size()) +
                         " cells but the header has " + std::to_string(header_.size()) + " columns";
            return false;
        }
        // The row is built before Add can refuse it, so a repeated key may also bring column
        // warnings. The first line read cannot be a repeat, which keeps i - 1 in range.
        if (!out_.table.Add(std::string(cells_[0]), BuildRow()))
            Warn("[ConfigMgr. getData] <color=red>" + name_ + " </color>, " + std::to_string(i) + ", " +
                 std::string(lines[i - 1]));
        return true;
    }

    ConfigRow BuildRow() {
        ConfigRow row;
        row.reserve(cells_.size());
        for (size_t k = static_cast<size_t>(std::max(layout_.rowstart, 0)); k < cells_.size(); ++k) {
            std::string_view column = header_[k];
            // Only the first stored column is dropped for having no name. A later unnamed column
            // is stored under the empty name, and a second such column counts as a repeat.
            if (static_cast<int32_t>(k) == layout_.rowstart && column.empty()) {
                Warn("[ConfigMgr. getData] Empty key " + name_ + " , " + std::to_string(layout_.rowstart));
                continue;
            }
            if (!row.try_emplace(column, cells_[k]).second)
                Warn("[ConfigMgr. getData] " + name_ + " , " + std::string(column));
        }
        return row;
    }

    void Warn(std::string message) { out_.warnings.push_back(std::move(message)); }

    std::string name_;
    const ConfigTableLayout& layout_;
    ParsedConfigTable& out_;
    std::vector<std::string_view> header_;
    std::vector<std::string_view> cells_;
};

}  // namespace

// The result owns copies of its keys, cells and messages, so the text may be released afterwards.
ParsedConfigTable ParseConfigTable(std::string_view name, std::string_view text, const ConfigTableLayout& layout) {
    ParsedConfigTable out;
    Reader(name, layout, out).Read(text);
    return out;
}

}  // namespace FrameWork
