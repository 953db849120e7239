#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/data/FloatText.h"

namespace {

struct Case {
    float value;
    std::string text;
};

// The 7-digit step works on the float's exact value: ties go away from zero, and values a float
// stores just below a decimal (0.35 is 0.3499999940...) count as that decimal.
TEST(FloatTextTest, GeneralKeepsSevenSignificantDigitsHalvesAwayFromZero) {
    const Case cases[] = {
        {1.5f, "1.5"},           {2.f, "2"},
        {1234.5678f, "1234.568"}, {0.1f, "0.1"},
        {0.35f, "0.35"},          {1e-6f, "0.000001"},
        {1234566.5f, "1234567"},  {-1234566.5f, "-1234567"},  // exact ties; to even would keep 6
        {8388607.5f, "8388608"},  {16777216.f, "16777220"},
        {123456789.f, "123456800"}, {-0.f, "0"},
        {std::numeric_limits<float>::max(), "340282300000000000000000000000000000000"},
        {std::numeric_limits<float>::denorm_min(), "0." + std::string(44, '0') + "1401298"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatText::General(c.value), c.text) << c.value;
}

TEST(FloatTextTest, OneDecimalRoundsTheSevenDigitValueHalvesAwayFromZero) {
    const Case cases[] = {
        {2.f, "2.0"},      {0.25f, "0.3"},     {0.35f, "0.4"},   {0.45f, "0.5"},  {0.05f, "0.1"},
        {-2.25f, "-2.3"},  {-0.04f, "0.0"},    {0.f, "0.0"},     {999.96f, "1000.0"},
        {1.0005f, "1.0"},  {12.5f, "12.5"},    {1234.55f, "1234.6"}, {0.0000004f, "0.0"},
        {5000000.f, "5000000.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatText::OneDecimal(c.value), c.text) << c.value;
}

TEST(FloatTextTest, RefusesNumbersThatAreNotFinite) {
    for (float v : {std::numeric_limits<float>::quiet_NaN(), INFINITY, -INFINITY}) {
        EXPECT_THROW(FloatText::General(v), std::invalid_argument);
        EXPECT_THROW(FloatText::OneDecimal(v), std::invalid_argument);
    }
}

}  // namespace
