#pragma once

#include <string>
#include <string_view>

// The sprite form of a number: every character becomes one glyph tag of a rich label, so "125"
// written with "<sprite name=\"{0}\">" is three tags named 1, 2 and 5. The damage and bar fonts hold
// one sprite per character they are given.
class SpriteGlyphText {
public:
    // Each character (a whole UTF-8 sequence) put in place of "{0}" in replace. With keepDots a "."
    // stays a plain ".", for fonts that have no glyph for it.
    static std::string Format(std::string_view content, std::string_view replace, bool keepDots = false);
};
