/*
 * Turns seconds since 1970 into the quoted UTC date text and back, with integer calendar
 * arithmetic that depends on no time zone. Format cuts the time into ticks, then into day, second
 * of the day and fraction, and has CivilFromDays find the date. Parse checks the text position by
 * position and returns through DaysFromCivil.
 */
#include "game/data/OfflineDate.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;  // the seven fraction digits
constexpr int64_t kSecondsPerDay = 86400;

struct Civil {
    int64_t year;
    unsigned month, day;
};

// Howard Hinnant's conversions between days since 1970-01-01 and the proleptic Gregorian calendar.
Civil CivilFromDays(int64_t z) {
    // Counts from 0000-03-01 instead, so the leap day ends a year. 1970-01-01 becomes 719468: era
    // 4, day 135080 of that era.
    z += 719468;
    // Rounds down where plain division would round toward zero: z = -1 gives era -1, and doe stays
    // within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, and five of them make 153 days. For 1970-01-01 doy is 306, so mp is
    // 10 (January) and day is 306 - 1532 / 5 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yoe) + era * 400 + (month <= 2), month, day};
}

int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    // January and February belong to the March-based year before; CivilFromDays adds that year
    // back.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yoe = static_cast<unsigned>(year - era * 400);
    const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Reads exactly count digits at text[at...]; false when they are not all digits.
bool Digits(std::string_view text, size_t at, size_t count, unsigned& value) {
    if (at + count > text.size()) return false;
    const char* first = text.data() + at;
    const auto [end, ec] = std::from_chars(first, first + count, value);
    return ec == std::errc() && end == first + count;
}

}  // namespace

std::string OfflineDate::Format(double epochSeconds) {
    // The product must fit 64 bits, which holds to about 9.2e11 seconds either side of 1970.
    const auto ticks = static_cast<int64_t>(std::floor(epochSeconds * kTicksPerSecond));
    int64_t seconds = ticks / kTicksPerSecond;
    int64_t fraction = ticks % kTicksPerSecond;
    // Division truncates toward zero, so times before 1970 borrow a second: -0.5 s leaves second 0
    // and fraction -5000000, which become second -1 and fraction 5000000.
    if (fraction < 0) {
        fraction += kTicksPerSecond;
        --seconds;
    }
    int64_t days = seconds / kSecondsPerDay;
    int64_t inDay = seconds % kSecondsPerDay;
    if (inDay < 0) {
        inDay += kSecondsPerDay;
        --days;
    }
    const Civil date = CivilFromDays(days);
    // Written digit by digit: a save writes the date every second of play, and four printf calls
    // cost more than the rest of the record's text.
    std::string text;
    text.reserve(32);
    // Collects digits from the right, with zeros up to width, and appends them reversed. A value
    // wider than width is written whole.
    const auto put = [&text](int64_t value, int width) {
        char digits[20];
        int n = 0;
        for (; n < width || value > 0; value /= 10) digits[n++] = static_cast<char>('0' + value % 10);
        while (n > 0) text += digits[--n];
    };
    text += '"';
    if (date.year < 0) text += '-';  // as printf's "%04lld" writes it: the sign takes a digit's place
    put(date.year < 0 ? -date.year : date.year, date.year < 0 ? 3 : 4);
    text += '-';
    put(date.month, 2);
    text += '-';
    put(date.day, 2);
    text += 'T';
    put(inDay / 3600, 2);
    text += ':';
    put(inDay / 60 % 60, 2);
    text += ':';
    put(inDay % 60, 2);
    if (fraction != 0) {
        // Dropping zeros shortens the width too, which keeps the leading ones: 500000 ticks become
        // 5 with kept 2, written ".05".
        int kept = 7;
        for (; fraction % 10 == 0; fraction /= 10) --kept;
        text += '.';
        put(fraction, kept);
    }
    text += "Z\"";
    return text;
}

std::optional<double> OfflineDate::Parse(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    unsigned year, month, day, hour, minute, second;
    // The order matters: each Digits call proves the text reaches the next separator, so substr
    // never starts past the end, where it would throw.
    if (!Digits(text, 0, 4, year) || text.substr(4, 1) != "-" || !Digits(text, 5, 2, month) || text.substr(7, 1) != "-" ||
        !Digits(text, 8, 2, day) || text.substr(10, 1) != "T" || !Digits(text, 11, 2, hour) || text.substr(13, 1) != ":" ||
        !Digits(text, 14, 2, minute) || text.substr(16, 1) != ":" || !Digits(text, 17, 2, second))
        return std::nullopt;
    // A second of 60 passes, as UTC writes a leap second, and counts as the first second of the
    // next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    size_t at = 19;
    double fraction = 0;
    if (text.substr(at, 1) == ".") {
        // Stops after seven digits; an eighth is left over and fails the test for "Z" below.
        size_t end = ++at;
        while (end < text.size() && end - at < 7 && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == at) return std::nullopt;
        unsigned digits;
        Digits(text, at, end - at, digits);
        fraction = digits / std::pow(10.0, static_cast<double>(end - at));
        at = end;
    }
    if (text.substr(at) != "Z") return std::nullopt;
    const int64_t days = DaysFromCivil(year, month, day);
    return static_cast<double>(days * kSecondsPerDay + hour * 3600 + minute * 60 + second) + fraction;
}
