#include "game/data/JsonFloat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

double JsonFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);  // written as null, and refused on load
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size() - 1, value).ptr;
    *end = '\0';
    // The shortest text of the float, read as a double: that double is printed short again. Rounding
    // it back to float gives the same float except in rare ties; then the float's exact double serves.
    const double shortest = std::strtod(digits.data(), nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

float FloatOf(const nlohmann::ordered_json& number) {
    if (!number.is_number()) throw nlohmann::ordered_json::type_error::create(302, "a number is needed", &number);
    return number.get<float>();
}
