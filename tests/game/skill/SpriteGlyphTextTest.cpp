/*
 * Checks how text is turned into glyph tags: the replacement string is written out once for each
 * character, with the character put where {0} stands. Format is asked for the same texts
 * repeatedly and in mixed order, so a remembered result must depend on the text and on the
 * keepDots choice together.
 */
#include "game/skill/SpriteGlyphText.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kTag = "<sprite name=\"{0}\">";

TEST(SpriteGlyphText, EveryCharacterBecomesOneTag) {
    struct Case {
        const char* content;
        bool keepDots;
        const char* form;
    } cases[] = {
        {"125", false, "<sprite name=\"1\"><sprite name=\"2\"><sprite name=\"5\">"},
        {"12", false, "<sprite name=\"1\"><sprite name=\"2\">"},
        {"", false, ""},
        {"1.5k", false, "<sprite name=\"1\"><sprite name=\".\"><sprite name=\"5\"><sprite name=\"k\">"},
        {"1.5k", true, "<sprite name=\"1\">.<sprite name=\"5\"><sprite name=\"k\">"},
        {"\xC3\xA9" "1", false, "<sprite name=\"\xC3\xA9\"><sprite name=\"1\">"},  // a UTF-8 sequence stays whole
    };
    // Twice: asked again after the others, each gives its own form, not one made for another.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) EXPECT_EQ(SpriteGlyphText::Format(c.content, kTag, c.keepDots), c.form) << c.content << " pass " << pass;
}

TEST(SpriteGlyphText, TheCharacterGoesWhereThePlaceholderStandsAndNowhereWithoutOne) {
    struct Case {
        const char* replace;
        const char* form;
    } cases[] = {
        {"{0}", "1.k"},
        {"[{0}", "[1[.[k"},
        {"{0}]", "1].]k]"},
        {"x", "xxx"},
        {"", ""},
    };
    // keepDots is left at its default, so the dot is replaced like the other characters: three
    // characters give three copies, and "x" without a placeholder becomes "xxx".
    for (const Case& c : cases) EXPECT_EQ(SpriteGlyphText::Format("1.k", c.replace), c.form) << c.replace;
}

}  // namespace
