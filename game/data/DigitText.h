#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>

// Digit text: a whole number of any size written in decimal, "-" in front when negative, "0" for
// zero, no leading zeros and no grouping. Gold and rewards are kept this way.
class DigitText {
public:
    // An optional "-" and decimal digits, blanks around them allowed. Anything else (an empty text,
    // "+", a point, inner blanks) throws std::invalid_argument quoting the text.
    static mpz_class Parse(std::string_view text);
    static std::string Write(const mpz_class& value) { return value.get_str(); }
};
