/*
 * Turns hex colour text into a Color, checking the length and the '#' first, then each pair of
 * digits; a failure at either step throws.
 */
#include "engine/render/Color.h"

#include <stdexcept>
#include <string>

namespace eng {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two hex digits and nothing else: every colour of every template passes here.
bool ParseByte(std::string_view two, uint8_t& out) {
    const int high = HexDigit(two[0]), low = HexDigit(two[1]);
    if (high < 0 || low < 0) return false;
    out = static_cast<uint8_t>(high * 16 + low);
    return true;
}

}  // namespace

Color Color::Hex(std::string_view text) {
    // Tested before any substr, so that each pair read below is sure to have two characters.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    Color c;
    // "#FF8000" gives 255, 128, 0 and leaves alpha at its default of 255.
    if (!shaped || !ParseByte(text.substr(1, 2), c.r) || !ParseByte(text.substr(3, 2), c.g) ||
        !ParseByte(text.substr(5, 2), c.b) || (text.size() == 9 && !ParseByte(text.substr(7, 2), c.a)))
        throw std::invalid_argument("bad colour \"" + std::string(text) + "\": expected #RRGGBB or #RRGGBBAA");
    return c;
}

}  // namespace eng
