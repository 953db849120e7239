// Fuzzes the config table reader: any text must parse without a fault into a table that agrees
// with itself, and every integer cell must read back to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/config/ConfigTableParser.h"
#include "game/config/RecordFields.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool HasBreakOrSeparator(std::string_view s) { return s.find_first_of(",\r\n") != std::string_view::npos; }

void CheckCell(const std::string& cell) {
    Check(!HasBreakOrSeparator(cell));
    int32_t value = FrameWork::ParseRecordInt(cell);
    Check(value == 0 || FrameWork::ParseRecordInt(std::to_string(value)) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    FrameWork::ParsedConfigTable parsed = FrameWork::ParseConfigTable("Fuzz", text);
    if (!parsed.error.empty()) return 0;
    const FrameWork::ConfigTable& table = parsed.table;
    // Skipped and duplicate lines count in the length, so rows never outnumber it.
    Check(table.size() <= static_cast<size_t>(parsed.length));
    for (const auto& [key, row] : table) {
        Check(!key.empty() && !HasBreakOrSeparator(key));
        Check(table.Find(key) == &row);
        for (const auto& [column, cell] : row) {
            Check(!HasBreakOrSeparator(column));
            CheckCell(cell);
        }
    }
    return 0;
}
