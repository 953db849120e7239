#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/NumUnitInfo.h"

// Display and conversion of the game's large numbers. Unit index n stands for 1000^n and is shown
// with the suffix Extention()[n]; Init takes the suffixes from the Unit table, row i for index i.
//
// Abbreviations truncate, never round: 1234567 is "1.234m". A number with more groups of three
// digits than there are suffixes shows its power of ten instead: "1.5e3003".
//
// Every large number a screen shows becomes text here, so the player's choice of notation reaches
// every screen at once: the game's letters, or scientific ("1.23e6", three digits, truncated too).
// Numbers below 1000 read the same in both.
class LargeNumberModel {
public:
    enum class Notation { Letters, Scientific };

    LargeNumberModel() = delete;

    // The notation of every text from now on; letters until set. Stored values never depend on it.
    static Notation GetNotation();
    static void SetNotation(Notation notation);

    // The suffix table, one service-wide list; before Init: "", "k", "m", "b", "g", "k", "d".
    static std::vector<std::string>& Extention();

    // Replaces the suffixes with the Abbreviation of every Unit row, in file order. Without the
    // table (the store has warned) the suffixes stay as they are; a column UnitInfo does not
    // declare throws std::out_of_range naming it.
    static void Init();

    // Short text of a digit text: "999", "1k", "1.5k", "12.345k", "100m"; a negative one (gold after
    // overpaying) is its magnitude's text after a "-": "-100000" is "-100k".
    static std::string GetAbbreviationNumber(std::string_view bigInteger);
    // The same for a number kept parsed; reads only its leading digits.
    static std::string GetAbbreviationNumber(const mpz_class& bigInteger);
    // A normalised mantissa and unit as shown: the mantissa as the caller writes it ("1.5", "12.0")
    // followed by the unit's suffix; in scientific notation the value num x 1000^index instead.
    static std::string WithUnit(const NumUnitInfo& number, std::string_view mantissa);

    // title x 1000^unit as digit text, from title's 7 significant digits, without float
    // multiplication: (1.5, 1) -> "1500", (12.2567, 1) -> "12256". isTrim cuts the fraction off
    // (toward zero); otherwise it follows a "." ((12.2567, 1) -> "12256.7"). Throws
    // std::invalid_argument when title is not finite.
    static std::string GetFloatGold(float title, int32_t unit, bool isTrim);
    // The trimmed value as a number, without writing or parsing its digits.
    static mpz_class GetFloatGoldValue(float title, int32_t unit);

    // The product of two digit texts; a malformed one throws std::invalid_argument quoting it.
    static std::string Multiplay(std::string_view lfs, std::string_view rts);

    // Short forms nothing in the game shows: "1.2m" from the first group and the next digit, and
    // "1234k" from the first four characters.
    static std::string GetLargeNumberByString(std::string_view s);
    static std::string GetFourNumber(std::string_view s);

private:
    // The abbreviation of a text of length length that starts with leading (its first six
    // characters at least, or all of it).
    static std::string Abbreviate(std::string_view leading, size_t length);
    // The suffix of a unit index; past the table, "e" and the power of ten.
    static std::string Suffix(size_t index);
};
