#include "game/data/LargeNumberModel.h"

#include <gmp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "game/config/ConfigMgr.h"
#include "game/config/UnitInfo.h"
#include "game/data/DigitText.h"
#include "game/data/FloatText.h"

namespace {

// Abbreviating reads the first six characters: a head of up to three and three more.
constexpr size_t kLeading = 6;
// Below this many digits printing the whole number is as cheap as reading its leading digits.
constexpr size_t kPrintAll = 20;
// Past a million bits the leading digits are always divided out exactly.
constexpr long kMaxEstimateBits = 1L << 20;

// Appending to the sign rather than inserting it spares a false -Wrestrict of GCC 12 at -O3.
std::string Negated(std::string_view text) { return std::string("-").append(text); }

std::string Zeros(int64_t count) { return std::string(static_cast<size_t>(count), '0'); }

// 10^exponent x digits, truncated toward zero when exponent is negative.
mpz_class ScaleByPowerOfTen(uint64_t digits, int64_t exponent) {
    if (exponent < 0) {
        for (; exponent < 0 && digits != 0; ++exponent) digits /= 10;
        return mpz_class(static_cast<unsigned long>(digits));
    }
    mpz_class value;
    mpz_ui_pow_ui(value.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    value *= static_cast<unsigned long>(digits);
    return value;
}

// floor(|x| / 10^dropped) from x's top 53 bits, when the estimate's error cannot reach the next
// whole number; false otherwise (round numbers such as 10^n always land on the boundary).
bool EstimateLeadingDigits(const mpz_class& x, size_t dropped, uint64_t& digits) {
    long bits = 0;
    const double top = std::fabs(mpz_get_d_2exp(&bits, x.get_mpz_t()));
    if (bits > kMaxEstimateBits) return false;
    const double exponent = std::log10(top) + static_cast<double>(bits) * std::log10(2.0) - static_cast<double>(dropped);
    const double quotient = std::pow(10.0, exponent);
    // Relative error: the rounding of each term of the exponent, which grows with its size, made
    // relative by pow, plus the bits cut off; bounded with room to spare.
    const double error = (static_cast<double>(bits) + 64) * 0x1p-48;
    const double low = std::floor(quotient * (1 - error));
    if (low != std::floor(quotient * (1 + error))) return false;
    digits = static_cast<uint64_t>(low);
    return true;
}

// floor(|x| / 10^dropped) for a quotient below 10^8.
uint64_t LeadingDigits(const mpz_class& x, size_t dropped) {
    uint64_t digits = 0;
    if (EstimateLeadingDigits(x, dropped, digits)) return digits;
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, dropped);
    mpz_class quotient;
    mpz_tdiv_q(quotient.get_mpz_t(), x.get_mpz_t(), power.get_mpz_t());
    return mpz_get_ui(quotient.get_mpz_t());
}

LargeNumberModel::Notation& CurrentNotation() {
    static LargeNumberModel::Notation notation = LargeNumberModel::Notation::Letters;
    return notation;
}

// The scientific form of a whole number of length digits that starts with leading: its first three
// digits (zeros filling a shorter leading) and its power of ten.
std::string Scientific(std::string_view leading, size_t length) {
    std::string digits(leading.substr(0, 3));
    digits.resize(3, '0');
    return std::string(1, digits[0]).append(".").append(digits, 1).append("e").append(std::to_string(length - 1));
}

}  // namespace

LargeNumberModel::Notation LargeNumberModel::GetNotation() { return CurrentNotation(); }

void LargeNumberModel::SetNotation(Notation notation) { CurrentNotation() = notation; }

std::vector<std::string>& LargeNumberModel::Extention() {
    static std::vector<std::string> suffixes{"", "k", "m", "b", "g", "k", "d"};
    return suffixes;
}

void LargeNumberModel::Init() {
    const FrameWork::ConfigTable* table = FrameWork::ConfigMgr::Instance().getTable("Unit");
    if (!table) return;
    std::vector<std::string> suffixes;
    suffixes.reserve(table->size());
    for (const auto& [key, row] : *table)
        suffixes.push_back(FrameWork::ConfigMgr::DicToObject<UnitInfo>(row).Abbreviation);
    Extention() = std::move(suffixes);
}

std::string LargeNumberModel::GetAbbreviationNumber(std::string_view bigInteger) {
    if (bigInteger.starts_with('-')) return Negated(GetAbbreviationNumber(bigInteger.substr(1)));
    if (bigInteger.size() < 4) return std::string(bigInteger);
    return Abbreviate(bigInteger.substr(0, kLeading), bigInteger.size());
}

std::string LargeNumberModel::GetAbbreviationNumber(const mpz_class& bigInteger) {
    const size_t estimate = mpz_sizeinbase(bigInteger.get_mpz_t(), 10);
    if (estimate < kPrintAll) return GetAbbreviationNumber(bigInteger.get_str());
    // The estimate is exact or one too many, so the quotient keeps 7 or 8 digits: enough leading
    // digits, and its length gives the exact length of the whole.
    const size_t dropped = estimate - (kLeading + 2);
    const std::string leading = std::to_string(LeadingDigits(bigInteger, dropped));
    const std::string shown = Abbreviate(leading, leading.size() + dropped);
    return sgn(bigInteger) < 0 ? Negated(shown) : shown;
}

std::string LargeNumberModel::WithUnit(const NumUnitInfo& number, std::string_view mantissa) {
    std::string letters = std::string(mantissa).append(number.unitStr);
    if (GetNotation() == Notation::Letters || number.index <= 0) return letters;
    const FloatText::Decimal d = FloatText::Significant(number.num);
    const std::string digits = std::to_string(d.digits);
    const int64_t length = static_cast<int64_t>(digits.size()) + d.exponent + 3 * static_cast<int64_t>(number.index);
    // A mantissa below 1 can leave the value under 1000, which both notations write alike.
    if (d.digits == 0 || length < 4) return letters;
    const std::string shown = Scientific(digits, static_cast<size_t>(length));
    return d.negative ? Negated(shown) : shown;
}

std::string LargeNumberModel::Abbreviate(std::string_view leading, size_t length) {
    if (GetNotation() == Notation::Scientific) return Scientific(leading, length);
    const size_t h = length % 3 == 0 ? 3 : length % 3;
    const std::string_view head = leading.substr(0, h);
    std::string_view frac = leading.substr(h, std::min<size_t>(length - h, 3));
    frac = frac.substr(0, frac.find_last_not_of('0') + 1);
    const std::string suffix = Suffix((length + 2) / 3 - 1);
    if (frac.empty() || frac == ".") return std::string(head) + suffix;
    return std::string(head) + "." + std::string(frac) + suffix;
}

std::string LargeNumberModel::Suffix(size_t index) {
    const std::vector<std::string>& suffixes = Extention();
    if (index < suffixes.size()) return suffixes[index];
    return std::string("e").append(std::to_string(3 * index));
}

std::string LargeNumberModel::GetFloatGold(float title, int32_t unit, bool isTrim) {
    const FloatText::Decimal d = FloatText::Significant(title);
    if (d.digits == 0) return "0";
    const std::string sign = d.negative ? "-" : "";
    const std::string digits = std::to_string(d.digits);
    const int64_t shift = d.exponent + 3 * static_cast<int64_t>(unit);
    if (shift >= 0) {
        // One allocation for the long texts of the late game.
        std::string text;
        text.reserve(sign.size() + digits.size() + static_cast<size_t>(shift));
        return text.append(sign).append(digits).append(static_cast<size_t>(shift), '0');
    }
    // The text's own rule pads a mantissa below 1 with zeros in front ("0500"); a digit text has none.
    const int64_t point = static_cast<int64_t>(digits.size()) + shift;
    const std::string whole = point > 0 ? digits.substr(0, static_cast<size_t>(point)) : "0";
    if (isTrim) return whole == "0" ? whole : sign + whole;
    const std::string fraction = point > 0 ? digits.substr(static_cast<size_t>(point)) : Zeros(-point) + digits;
    return sign + whole + "." + fraction;
}

mpz_class LargeNumberModel::GetFloatGoldValue(float title, int32_t unit) {
    const FloatText::Decimal d = FloatText::Significant(title);
    mpz_class value = ScaleByPowerOfTen(d.digits, d.exponent + 3 * static_cast<int64_t>(unit));
    return d.negative ? mpz_class(-value) : value;
}

std::string LargeNumberModel::Multiplay(std::string_view lfs, std::string_view rts) {
    return DigitText::Write(DigitText::Parse(lfs) * DigitText::Parse(rts));
}

std::string LargeNumberModel::GetLargeNumberByString(std::string_view s) {
    if (s.size() <= 3) return std::string(s);
    const std::string padded = Zeros(static_cast<int64_t>((3 - s.size() % 3) % 3)) + std::string(s);
    int first = 0;
    const auto [end, ec] = std::from_chars(padded.data(), padded.data() + 3, first);
    if (ec != std::errc{} || end != padded.data() + 3)
        throw std::invalid_argument("GetLargeNumberByString: not a digit text: \"" + std::string(s) + "\"");
    return std::to_string(first) + "." + padded[3] + Suffix(padded.size() / 3 - 1);
}

std::string LargeNumberModel::GetFourNumber(std::string_view s) {
    if (s.size() < 5) return std::string(s);
    return std::string(s.substr(0, 4)) + Suffix(s.size() / 3);
}
