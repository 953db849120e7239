#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/DigitText.h"
#include "game/data/LargeNumberModel.h"

namespace {

std::string Repeat(char c, size_t n) { return std::string(n, c); }
std::string Cycle(std::string_view digits, size_t n) {
    std::string s;
    while (s.size() < n) s += digits.substr(0, n - s.size());
    return s;
}

// Every test starts from the suffixes the game has before Init and leaves them as it found them.
class LargeNumberModelTest : public testing::Test {
protected:
    LargeNumberModelTest() : saved_(LargeNumberModel::Extention()) {
        LargeNumberModel::Extention() = {"", "k", "m", "b", "g", "k", "d"};
    }
    ~LargeNumberModelTest() override { LargeNumberModel::Extention() = saved_; }

private:
    std::vector<std::string> saved_;
};

struct Abbreviation {
    std::string number;
    std::string shown;
};

// Truncated to three decimals, trailing zeros dropped; a negative number is its magnitude's text.
const std::vector<Abbreviation> kAbbreviations = {
    {"0", "0"},
    {"999", "999"},
    {"1000", "1k"},
    {"1001", "1.001k"},
    {"1010", "1.01k"},
    {"1100", "1.1k"},
    {"1500", "1.5k"},
    {"1050", "1.05k"},
    {"12345", "12.345k"},
    {"100000", "100k"},
    {"999999", "999.999k"},
    {"1000000", "1m"},
    {"1234567", "1.234m"},
    {"100000000", "100m"},
    {"5" + Repeat('9', 15), "5.999k"},  // index 5 is "k" again
    {"-999", "-999"},
    {"-1500", "-1.5k"},
    {"-100000", "-100k"},
};

TEST_F(LargeNumberModelTest, AbbreviatesTextAndParsedNumbersAlike) {
    for (const auto& [number, shown] : kAbbreviations) {
        EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(number), shown) << number;
        EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(DigitText::Parse(number)), shown) << number;
    }
}

// The parsed form reads the leading digits from the top bits where that is safe and divides them out
// otherwise; the digit count it starts from can be one too many. Round numbers, runs of nines and
// plain digits cover both ways at every length.
TEST_F(LargeNumberModelTest, ParsedNumbersAbbreviateAsTheirTextAtEveryLength) {
    LargeNumberModel::Extention().resize(40, "x");
    for (size_t length = 18; length <= 110; ++length) {
        for (const std::string& number : {"1" + Repeat('0', length - 1), Repeat('9', length), "-" + Repeat('9', length),
                                          "1234567" + Repeat('0', length - 7), "999999" + Repeat('5', length - 6),
                                          Cycle("2718281828459045", length)}) {
            EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(DigitText::Parse(number)),
                      LargeNumberModel::GetAbbreviationNumber(number))
                << number;
        }
    }
}

// Gold has no ceiling: far past the suffix table a number still adds, compares and shows.
TEST_F(LargeNumberModelTest, NumbersFarBeyondTheSuffixTableStayExactAndShowTheirPowerOfTen) {
    const std::string huge = "15" + Repeat('0', 2999);  // 1.5 x 10^3000
    const mpz_class gold = DigitText::Parse(huge);
    EXPECT_EQ(DigitText::Write(gold), huge);
    const mpz_class more = gold + DigitText::Parse("1");
    EXPECT_GT(more, gold);
    EXPECT_EQ(DigitText::Write(more - gold), "1");
    EXPECT_EQ(DigitText::Write(more).back(), '1');

    EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(huge), "1.5e3000");
    EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(more), "1.5e3000");
    EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(gold * 1000), "1.5e3003");
    EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(DigitText::Parse(LargeNumberModel::Multiplay(huge, "-9"))),
              "-13.5e3000");

    // A table long enough names the unit again.
    LargeNumberModel::Extention().resize(1001, "?");
    LargeNumberModel::Extention()[1000] = "Q";
    EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(gold), "1.5Q");
}

struct FloatGold {
    float title;
    int unit;
    std::string trimmed;
    std::string untrimmed;
};

// Text arithmetic on the 7-digit mantissa: no float product, the fraction cut off, not rounded.
const std::vector<FloatGold> kFloatGold = {
    {1.5f, 1, "1500", "1500"},
    {12.25f, 1, "12250", "12250"},
    {12.2567f, 1, "12256", "12256.7"},
    {0.5f, 0, "0", "0.5"},
    {3.f, 2, "3000000", "3000000"},
    {-12.5f, 1, "-12500", "-12500"},
    {999.9f, 1, "999900", "999900"},
    {1000.f, 1, "1000000", "1000000"},
    {1234.5678f, 1, "1234568", "1234568"},  // 1234.568 first, then times 1000
    {1234566.5f, 0, "1234567", "1234567"},  // the tie goes up
    {0.1f, 2, "100000", "100000"},         // 0.1 as shown, not 0.100000001
    {0.5f, 1, "500", "500"},                // no leading zero
    {0.05f, 0, "0", "0.05"},
    {-0.4f, 0, "0", "-0.4"},
    {0.f, 5, "0", "0"},
    {1500.f, -1, "1", "1.5"},
};

TEST_F(LargeNumberModelTest, GetFloatGoldWritesTheMantissaTimesItsUnit) {
    for (const auto& [title, unit, trimmed, untrimmed] : kFloatGold) {
        EXPECT_EQ(LargeNumberModel::GetFloatGold(title, unit, true), trimmed) << title << " unit " << unit;
        EXPECT_EQ(LargeNumberModel::GetFloatGold(title, unit, false), untrimmed) << title << " unit " << unit;
        EXPECT_EQ(LargeNumberModel::GetFloatGoldValue(title, unit), DigitText::Parse(trimmed)) << title << " unit " << unit;
    }
}

TEST_F(LargeNumberModelTest, GetFloatGoldReachesAnyUnitAndRefusesNonFiniteMantissas) {
    const std::string expected = "15" + Repeat('0', 2999);
    EXPECT_EQ(LargeNumberModel::GetFloatGold(1.5f, 1000, true), expected);
    EXPECT_EQ(LargeNumberModel::GetFloatGoldValue(1.5f, 1000), DigitText::Parse(expected));
    for (float bad : {NAN, INFINITY}) {
        EXPECT_THROW(LargeNumberModel::GetFloatGold(bad, 1, true), std::invalid_argument);
        EXPECT_THROW(LargeNumberModel::GetFloatGoldValue(bad, 1), std::invalid_argument);
    }
}

TEST_F(LargeNumberModelTest, MultiplayIsExactAndNamesAMalformedFactor) {
    EXPECT_EQ(LargeNumberModel::Multiplay("123456789012345678901234567890", "-2"), "-246913578024691357802469135780");
    EXPECT_EQ(LargeNumberModel::Multiplay(" 0", "-5"), "0");
    EXPECT_THAT([] { LargeNumberModel::Multiplay("12", "3x"); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("\"3x\"")));
}

TEST_F(LargeNumberModelTest, ShortFormsCutGroupsFromTheFront) {
    const std::pair<const char*, const char*> byString[] = {
        {"999", "999"}, {"1234", "1.2k"}, {"123456", "123.4k"}, {"1000000", "1.0m"}, {"98765432", "98.7m"}};
    for (const auto& [number, shown] : byString) EXPECT_EQ(LargeNumberModel::GetLargeNumberByString(number), shown);
    EXPECT_THROW(LargeNumberModel::GetLargeNumberByString("1a345"), std::invalid_argument);

    const std::pair<const char*, const char*> four[] = {
        {"1234", "1234"}, {"12345", "1234k"}, {"1234567", "1234m"}, {"123456789", "1234b"}};
    for (const auto& [number, shown] : four) EXPECT_EQ(LargeNumberModel::GetFourNumber(number), shown);
}

}  // namespace

namespace {

// Scientific notation for the length of one test; the letters come back after it.
class ScientificNotationTest : public LargeNumberModelTest {
protected:
    ScientificNotationTest() { LargeNumberModel::SetNotation(LargeNumberModel::Notation::Scientific); }
    ~ScientificNotationTest() override { LargeNumberModel::SetNotation(LargeNumberModel::Notation::Letters); }
};

TEST_F(ScientificNotationTest, DigitTextsShowThreeTruncatedDigitsAndTheirPowerOfTenFromOneThousandOn) {
    const Abbreviation cases[] = {
        {"0", "0"},           {"999", "999"},           {"1000", "1.00e3"},        {"1500", "1.50e3"},
        {"1999", "1.99e3"},   {"123456789", "1.23e8"},  {"-123456", "-1.23e5"},
        // past the suffix table, where the letters too fall back to a power of ten
        {"1" + Repeat('0', 3003), "1.00e3003"},
        {Cycle("987", 25), "9.87e24"},  // long enough to be read from its leading digits
    };
    for (const auto& [number, shown] : cases) {
        EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(number), shown) << number;
        EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber(DigitText::Parse(number)), shown) << "parsed " << number;
    }
}

TEST_F(ScientificNotationTest, AMantissaAndUnitShowItsValueAndBelowOneThousandStaysAsWritten) {
    struct Case {
        NumUnitInfo number;
        std::string mantissa, shown;
    };
    const Case cases[] = {
        {{1.5f, "k", 1}, "1.5", "1.50e3"},
        {{999.9f, "k", 1}, "999.9", "9.99e5"},
        {{12.3f, "aa", 15}, "12.3", "1.23e46"},
        {{0.5f, "k", 1}, "0.5", "0.5k"},  // 500: the same in both notations
        {{42.5f, "", 0}, "42.5", "42.5"},
        {{-2.0f, "m", 2}, "-2.0", "-2.00e6"},
    };
    for (const Case& c : cases) EXPECT_EQ(LargeNumberModel::WithUnit(c.number, c.mantissa), c.shown) << c.mantissa << c.number.unitStr;
}

TEST_F(LargeNumberModelTest, LettersAreTheDefaultAndLeaveMantissaTextsAsTheCallerWroteThem) {
    EXPECT_EQ(LargeNumberModel::GetNotation(), LargeNumberModel::Notation::Letters);
    EXPECT_EQ(LargeNumberModel::WithUnit({1.5f, "k", 1}, "1.5"), "1.5k");
    EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber("1500"), "1.5k");
}

}  // namespace
