#include "engine/render/Color.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace eng {
namespace {

bool ParseByte(std::string_view two, uint8_t& out) {
    const char* end = two.data() + two.size();
    auto [ptr, ec] = std::from_chars(two.data(), end, out, 16);
    return ec == std::errc() && ptr == end;
}

}  // namespace

Color Color::Hex(std::string_view text) {
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    Color c;
    // from_chars would accept a sign; the digits alone must be hex.
    const bool digits = shaped && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
    if (!digits || !ParseByte(text.substr(1, 2), c.r) || !ParseByte(text.substr(3, 2), c.g) ||
        !ParseByte(text.substr(5, 2), c.b) || (text.size() == 9 && !ParseByte(text.substr(7, 2), c.a)))
        throw std::invalid_argument("bad colour \"" + std::string(text) + "\": expected #RRGGBB or #RRGGBBAA");
    return c;
}

}  // namespace eng
