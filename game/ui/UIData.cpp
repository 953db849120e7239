/*
 * Fills a page's record from its table row, through small readers that turn a missing column into
 * empty text or 0.
 */
#include "game/ui/UIData.h"

#include <charconv>
#include <string_view>

#include "engine/log/Log.h"
#include "game/config/ConfigMgr.h"

namespace FrameWork {
namespace {

constexpr std::string_view kTable = "UISettings";

// The result points into row and is good only as long as the row is. nullptr means no such column,
// which differs from an empty cell.
const std::string* Cell(const ConfigRow& row, std::string_view column) {
    auto it = row.find(column);
    return it == row.end() ? nullptr : &it->second;
}

std::string Text(const ConfigRow& row, std::string_view column) {
    const std::string* cell = Cell(row, column);
    return cell ? *cell : std::string();
}

// Text that is no whole number reads as 0, as the table's integer columns always have.
int Int(const ConfigRow& row, std::string_view column) {
    const std::string* cell = Cell(row, column);
    if (!cell) return 0;
    int value = 0;
    auto [end, ec] = std::from_chars(cell->data(), cell->data() + cell->size(), value);
    // from_chars stops at the first character it cannot use, so the end test is needed as well:
    // "12a" parses as 12 but ends early and gives 0. A number too large for int sets ec and also
    // gives 0.
    return ec == std::errc() && end == cell->data() + cell->size() ? value : 0;
}

// The result has at least one part: "a|b" gives "a" and "b", "a|" gives "a" and an empty part, and
// empty text gives one empty part.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(text.substr(start, bar - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

UIData::UIData(int pageID, int depth) : m_page(pageID), m_UIDepth(depth) {
    const ConfigRow* row = ConfigMgr::Instance().getLine(pageID, kTable);
    if (!row) {
        eng::log::Warning("dic == null");
        return;
    }
    m_UIAssetsName = Split(Text(*row, "uiAssetsName"));
    m_uiName = Text(*row, "uiName");
    m_strUIScriptName = Text(*row, "uiScriptName");
    // The casts do not check the range, so a value outside the enum passes through; UIMgr handles
    // such values where it tests the mode and the window type.
    m_uiMode = static_cast<EUIMode>(Int(*row, "uiMode"));
    m_uiWindowType = static_cast<EUIWindowType>(Int(*row, "uiWindowType"));
    m_UIMaskType = static_cast<EUIMaskType>(Int(*row, "uiMaskType"));
}

void UIData::Dispose() {
    m_UIPageObject.reset();
    m_ui.reset();
}

}  // namespace FrameWork
