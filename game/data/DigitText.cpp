/*
 * Turns decimal text of any length into a GMP integer, checking the characters first so that GMP
 * sees only an optional minus and digits.
 */
#include "game/data/DigitText.h"

#include <stdexcept>

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

mpz_class DigitText::Parse(std::string_view text) {
    const std::string_view s = Trim(text);
    const std::string_view digits = !s.empty() && s.front() == '-' ? s.substr(1) : s;
    // GMP alone would skip inner blanks and so take "1 000" for 1000.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        throw std::invalid_argument("not a digit text: \"" + std::string(text) + "\"");
    // Leading zeros vanish in the number: " 007 " gives 7, and "-0" gives 0.
    return mpz_class(std::string(s), 10);
}
