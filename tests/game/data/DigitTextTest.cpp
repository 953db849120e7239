/*
 * Holds DigitText to its two halves: accepted text is parsed and written back in one plain form,
 * and refused text must raise std::invalid_argument with the text quoted in its message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/data/DigitText.h"

namespace {

TEST(DigitTextTest, ParsesASignAndDigitsWithBlanksAround) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"}, {" 42\t", "42"}, {"-17", "-17"}, {"-0", "0"}, {"007", "7"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& [text, written] : cases) EXPECT_EQ(DigitText::Write(DigitText::Parse(text)), written) << text;
}

TEST(DigitTextTest, MalformedTextIsAnErrorQuotingIt) {
    for (const char* text : {"", " ", "-", "+5", "1.5", "1 000", "12a", "--1", "0x10", "1e3"}) {
        try {
            DigitText::Parse(text);
            // Reached only when Parse accepted the text; without this line a missing throw would
            // pass unnoticed.
            ADD_FAILURE() << "parsed \"" << text << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("not a digit text: \"" + std::string(text) + "\""));
        }
    }
}

}  // namespace
