#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

// Readers for widget template properties. A missing key keeps the default; a present key of the
// wrong kind throws std::runtime_error naming the key (the world adds the object and component).
namespace eng::props {

bool Bool(const nlohmann::json& j, const char* key, bool def);
int Int(const nlohmann::json& j, const char* key, int def);
float Float(const nlohmann::json& j, const char* key, float def);
// A number that must lie within [lo, hi].
float FloatIn(const nlohmann::json& j, const char* key, float def, float lo, float hi);
std::string String(const nlohmann::json& j, const char* key, std::string def);
Color ColorOf(const nlohmann::json& j, const char* key, Color def);
Vec2 Vec2Of(const nlohmann::json& j, const char* key, Vec2 def);
// One of names (case-sensitive); returns its index.
int Choice(const nlohmann::json& j, const char* key, int def, std::initializer_list<std::string_view> names);

}  // namespace eng::props
