#include "game/data/FloatText.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// Exact float values need up to 24 bits times a power of five: 128 bits cover every float from
// about 5e-7 up, which is all the game shows.
__extension__ using Wide = unsigned __int128;

constexpr int kDigits = 7;
constexpr uint64_t kLimit = 10'000'000;  // 10^kDigits

template <size_t N>
constexpr std::array<Wide, N> Powers(Wide base) {
    std::array<Wide, N> p{};
    p[0] = 1;
    for (size_t i = 1; i < N; ++i) p[i] = p[i - 1] * base;
    return p;
}
constexpr auto kPow10 = Powers<39>(10);  // up to 10^38
constexpr auto kPow5 = Powers<45>(5);    // up to 5^44
constexpr Wide kWideMax = ~Wide{0};

int DigitCount(Wide n) {
    int d = 1;
    while (d < static_cast<int>(kPow10.size()) && n >= kPow10[d]) ++d;
    return d;
}

void StripZeros(FloatText::Decimal& d) {
    while (d.digits != 0 && d.digits % 10 == 0) {
        d.digits /= 10;
        ++d.exponent;
    }
}

// |value| = n x 10^exponent exactly, when n fits. A float is m x 2^e with m below 2^24; for e < 0
// that is m x 5^-e x 10^e.
bool ExactDecimal(float magnitude, Wide& n, int& exponent) {
    int e = 0;
    auto m = static_cast<uint64_t>(std::ldexp(std::frexp(magnitude, &e), 24));
    e -= 24;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    if (e >= 0) {
        if (std::bit_width(m) + e > 128) return false;
        n = Wide{m} << e;
        exponent = 0;
        return true;
    }
    if (-e >= static_cast<int>(kPow5.size()) || m > kWideMax / kPow5[-e]) return false;
    n = m * kPow5[-e];
    exponent = e;
    return true;
}

// Keeps the leading kDigits digits of n x 10^exponent, the dropped part rounding half away from zero.
FloatText::Decimal RoundExact(Wide n, int exponent) {
    const int drop = DigitCount(n) - kDigits;
    if (drop <= 0) return {false, static_cast<uint64_t>(n), exponent};
    const Wide unit = kPow10[drop];
    FloatText::Decimal d{false, static_cast<uint64_t>(n / unit + (n % unit >= unit / 2 ? 1 : 0)), exponent + drop};
    if (d.digits == kLimit) {
        d.digits /= 10;
        ++d.exponent;
    }
    return d;
}

// Values whose exact digits do not fit have far more than 8 significant digits, so they are never
// halfway between two 7-digit values and the C library's rounding gives the same digits.
FloatText::Decimal RoundWide(float magnitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", kDigits - 1, static_cast<double>(magnitude));
    // "d.dddddde+XX"
    FloatText::Decimal d;
    d.digits = static_cast<uint64_t>(text[0] - '0');
    for (int i = 2; i <= kDigits; ++i) d.digits = d.digits * 10 + static_cast<uint64_t>(text[i] - '0');
    d.exponent = std::atoi(text + kDigits + 2) - (kDigits - 1);
    return d;
}

}  // namespace

FloatText::Decimal FloatText::Significant(float value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("FloatText: " + std::to_string(value) + " is not a finite number");
    if (value == 0) return {};
    const float magnitude = std::fabs(value);
    Wide n = 0;
    int exponent = 0;
    Decimal d = ExactDecimal(magnitude, n, exponent) ? RoundExact(n, exponent) : RoundWide(magnitude);
    d.negative = value < 0;
    StripZeros(d);
    return d;
}

std::string FloatText::General(float value) { return General(Significant(value)); }

std::string FloatText::General(const Decimal& value) {
    std::string digits = std::to_string(value.digits);
    std::string text = value.negative ? "-" : "";
    if (value.exponent >= 0) return text + digits + std::string(static_cast<size_t>(value.exponent), '0');
    const int point = static_cast<int>(digits.size()) + value.exponent;
    if (point <= 0) return text + "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    return text.append(digits, 0, static_cast<size_t>(point)).append(".").append(digits, static_cast<size_t>(point));
}

std::string FloatText::OneDecimal(float value) {
    const Decimal d = Significant(value);
    if (d.exponent >= 0) return General(d) + ".0";
    if (d.exponent == -1) return General(d);
    const int drop = -d.exponent - 1;
    uint64_t tenths = 0;
    if (drop < kDigits + 1) {
        const auto unit = static_cast<uint64_t>(kPow10[drop]);
        tenths = d.digits / unit + (d.digits % unit >= unit / 2 ? 1 : 0);
    }
    std::string text = d.negative && tenths != 0 ? "-" : "";
    return text + std::to_string(tenths / 10) + "." + static_cast<char>('0' + tenths % 10);
}
