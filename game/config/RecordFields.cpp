/*
 * Turns an integer cell into an int32_t: trim the blanks, take one sign, demand digits, then check
 * the range. The first step that fails gives 0, so a caller cannot tell a bad cell from a written
 * 0.
 */
#include "game/config/RecordFields.h"

#include <charconv>
#include <limits>

namespace FrameWork {
namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

int32_t ParseRecordInt(std::string_view cell) {
    std::string_view s = Trim(cell);
    bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    // from_chars would take a second sign or stop early; only digits to the end count.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    uint64_t magnitude = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), magnitude).ec != std::errc{}) return 0;
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" reads as 0.
    if (magnitude > kMax + (negative ? 1 : 0)) return 0;
    // Negated in 64 bits because 2147483648 does not fit in int32_t before the sign is applied.
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
}

}  // namespace FrameWork
