/*
 * Turns members of a JSON object into typed values for the engine. Each reader looks its key up
 * through Find, hands back the caller's default when nothing is there, and otherwise checks the
 * JSON kind before converting. A mismatch ends in Bad, which throws with the key quoted in the
 * message. The readers keep no state, so they can be called in any order.
 */
#include "engine/ui/UiProps.h"

#include <stdexcept>

namespace eng::props {
namespace {

[[noreturn]] void Bad(const char* key, const std::string& what) {
    throw std::runtime_error(std::string("\"") + key + "\" " + what);
}

// A j that is not an object counts as having no keys, so the readers fall back to their defaults.
// A key holding null is still found, and then fails the reader's kind check.
const nlohmann::json* Find(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

}  // namespace

bool Bool(const nlohmann::json& j, const char* key, bool def) {
    const auto* v = Find(j, key);
    if (!v) return def;
    if (!v->is_boolean()) Bad(key, "must be true or false");
    return v->get<bool>();
}

int Int(const nlohmann::json& j, const char* key, int def) {
    const auto* v = Find(j, key);
    if (!v) return def;
    // The JSON kind decides, not the value: 3 passes, 3.0 is held as a float and is refused.
    if (!v->is_number_integer()) Bad(key, "must be a whole number");
    return v->get<int>();
}

float Float(const nlohmann::json& j, const char* key, float def) {
    const auto* v = Find(j, key);
    if (!v) return def;
    if (!v->is_number()) Bad(key, "must be a number");
    return v->get<float>();
}

float FloatIn(const nlohmann::json& j, const char* key, float def, float lo, float hi) {
    float f = Float(j, key, def);
    // The default goes through the same check, so one outside lo..hi throws even when the key is
    // missing.
    if (f < lo || f > hi) Bad(key, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    return f;
}

std::string String(const nlohmann::json& j, const char* key, std::string def) {
    const auto* v = Find(j, key);
    if (!v) return def;
    if (!v->is_string()) Bad(key, "must be a string");
    return v->get<std::string>();
}

Color ColorOf(const nlohmann::json& j, const char* key, Color def) {
    const auto* v = Find(j, key);
    if (!v) return def;
    if (!v->is_string()) Bad(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    try {
        return Color::Hex(v->get<std::string>());
    } catch (const std::invalid_argument& e) {
        // Rethrown as the runtime_error the other readers use, with the parser's reason after the
        // key.
        Bad(key, e.what());
    }
}

Vec2 Vec2Of(const nlohmann::json& j, const char* key, Vec2 def) {
    const auto* v = Find(j, key);
    if (!v) return def;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        Bad(key, "must be an array of two numbers");
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

// The order of names fixes the result: with "left", "center", "right", the value "center" gives 1.
// def is returned unchecked, so it may be a number that stands for no name.
int Choice(const nlohmann::json& j, const char* key, int def, std::initializer_list<std::string_view> names) {
    const auto* v = Find(j, key);
    if (!v) return def;
    std::string all;
    for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    if (!v->is_string()) Bad(key, "must be one of " + all);
    int i = 0;
    for (auto n : names) {
        if (n == v->get<std::string>()) return i;
        ++i;
    }
    Bad(key, "is \"" + v->get<std::string>() + "\", expected one of " + all);
}

}  // namespace eng::props
