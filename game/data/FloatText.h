#pragma once

#include <cstdint>
#include <string>

// Floats written as the game shows them: first taken to 7 significant digits (all a float carries),
// halves away from zero, and always positional, never with an exponent.
class FloatText {
public:
    // A float at 7 significant digits: (negative ? -1 : 1) x digits x 10^exponent, where digits is
    // below 10^7 and has no trailing zeros (zero is digits 0, exponent 0, not negative).
    struct Decimal {
        bool negative = false;
        uint64_t digits = 0;
        int exponent = 0;
    };

    // Throws std::invalid_argument for NaN and the infinities: no game number is one.
    static Decimal Significant(float value);
    // The general form: 1.5 -> "1.5", 2 -> "2", 1234.5678 -> "1234.568", 1e-6 -> "0.000001".
    static std::string General(float value);
    static std::string General(const Decimal& value);
    // The form "#0.0": the 7-digit value rounded to one decimal, halves away from zero
    // (0.25 -> "0.3", 2 -> "2.0"); a value that rounds to zero has no sign.
    static std::string OneDecimal(float value);
};
