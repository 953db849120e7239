/*
 * Checks the text Color::Hex takes: a hash and six or eight hex digits in either case, with alpha
 * 255 when left out, and std::invalid_argument for malformed text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/render/Color.h"

namespace eng {
namespace {

TEST(Color, ParsesSixAndEightDigitHex) {
    struct Case {
        const char* text;
        Color expected;
    } cases[] = {
        {"#7EC8F2", {0x7E, 0xC8, 0xF2, 255}},
        {"#ffd54a", {0xFF, 0xD5, 0x4A, 255}},
        {"#00000080", {0, 0, 0, 0x80}},
        {"#FFF4D6ff", {0xFF, 0xF4, 0xD6, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::Hex(c.text), c.expected) << c.text;
}

TEST(Color, RejectsMalformedTextNamingIt) {
    for (const char* bad : {"", "#", "7EC8F2", "#7EC8F", "#7EC8F2A", "#7EC8F2AA0", "#GGC8F2", "# 7EC8F", "#+1C8F2", "#7EC8F2 "}) {
        try {
            Color::Hex(bad);
            ADD_FAILURE() << "accepted \"" << bad << '"';
        } catch (const std::invalid_argument& e) {
            // The quotes are part of the search, so a message that drops the trailing space of
            // "#7EC8F2 " does not pass.
            EXPECT_NE(std::string(e.what()).find('"' + std::string(bad) + '"'), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace eng
