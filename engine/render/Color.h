#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

// A straight (not premultiplied) RGBA colour.
struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    // "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument naming the text otherwise.
    static Color Hex(std::string_view text);

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace eng
