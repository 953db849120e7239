#pragma once

#include <optional>
#include <string>
#include <string_view>

// The time of the last save as the character record stores it: a UTC date as JSON text, quotes
// included, e.g. "2021-03-04T05:06:07.1234567Z" with the quotes; the fraction of the second has up
// to seven digits without trailing zeros, and none when it is zero.
class OfflineDate {
public:
    OfflineDate() = delete;

    static std::string Format(double epochSeconds);
    // Seconds since 1970 of such a text (also without its quotes, and with fewer fraction digits);
    // nullopt for anything else.
    static std::optional<double> Parse(std::string_view text);
};
