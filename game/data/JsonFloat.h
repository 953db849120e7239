#pragma once

#include <nlohmann/json.hpp>

// The double to store for a float in a JSON file: it prints with as few digits as read back to
// exactly the same float (0.1f is written 0.1, not 0.10000000149011612).
double JsonFloat(float value);
// A JSON number read as a float; a type error naming the value for anything else.
float FloatOf(const nlohmann::ordered_json& number);
