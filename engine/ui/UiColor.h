#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/render/Color.h"

// Colour arithmetic the widgets share (tints, faded alphas, the disabled look).
namespace eng::uicolor {

inline uint8_t ToByte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 255.0f) + 0.5f); }

inline Color Multiply(Color a, Color b) {
    return {ToByte(a.r * b.r / 255.0f), ToByte(a.g * b.g / 255.0f), ToByte(a.b * b.b / 255.0f),
            ToByte(a.a * b.a / 255.0f)};
}

inline Color ScaleAlpha(Color c, float alpha) { return c.WithAlpha(ToByte(c.a * alpha)); }

// Luminance grey of the colour, alpha kept: the look of a control that cannot be used.
inline Color Desaturate(Color c) {
    uint8_t l = ToByte(0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
    return {l, l, l, c.a};
}

}  // namespace eng::uicolor
