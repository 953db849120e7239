/*
 * Turns the members of a JSON object into typed values. The getters look a key up through Find; an
 * absent key yields the caller's fallback, or no colour from OptionalColour, and a present one is
 * checked for its JSON type before it is converted. A wrong shape ends in a std::runtime_error
 * whose text starts with where_ and quotes the key.
 */
#include "engine/render/PropReader.h"

#include <stdexcept>

namespace eng {
namespace {

// The count must match exactly: [1, 2, 3] is refused where two numbers are wanted.
bool Numbers(const nlohmann::json& j, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    return true;
}

}  // namespace

// props_ is a reference, so the JSON object must outlive the reader. The body uses where_, because
// where has already been moved from.
PropReader::PropReader(const nlohmann::json& props, std::string where) : props_(props), where_(std::move(where)) {
    if (!props_.is_object()) throw std::runtime_error(where_ + "properties must be a JSON object");
}

void PropReader::Fail(const std::string& key, const std::string& what) const {
    throw std::runtime_error(where_ + "\"" + key + "\" must be " + what);
}

// Only an absent key gives nullptr. An explicit JSON null is found, so getters such as Float
// reject it as the wrong type instead of using the fallback.
const nlohmann::json* PropReader::Find(const std::string& key) const {
    auto it = props_.find(key);
    return it == props_.end() ? nullptr : &*it;
}

float PropReader::Float(const std::string& key, float fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (!j->is_number()) Fail(key, "a number");
    return j->get<float>();
}

int PropReader::Int(const std::string& key, int fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    // The check is on the JSON type, not the value: 3 passes, 3.0 is stored as a float and fails.
    if (!j->is_number_integer()) Fail(key, "a whole number");
    return j->get<int>();
}

bool PropReader::Bool(const std::string& key, bool fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (!j->is_boolean()) Fail(key, "true or false");
    return j->get<bool>();
}

std::string PropReader::String(const std::string& key, std::string fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (!j->is_string()) Fail(key, "a string");
    return j->get<std::string>();
}

Vec2 PropReader::Vector2(const std::string& key, Vec2 fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (!Numbers(*j, 2)) Fail(key, "an array of two numbers");
    return {(*j)[0].get<float>(), (*j)[1].get<float>()};
}

Vec3 PropReader::Vector3(const std::string& key, Vec3 fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (!Numbers(*j, 3)) Fail(key, "an array of three numbers");
    return {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
}

// A null counts as absent here, so it gives the fallback too.
Color PropReader::Colour(const std::string& key, Color fallback) const {
    return OptionalColour(key).value_or(fallback);
}

std::optional<Color> PropReader::OptionalColour(const std::string& key) const {
    const auto* j = Find(key);
    if (!j || j->is_null()) return std::nullopt;
    if (!j->is_string()) Fail(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    try {
        return Color::Hex(j->get_ref<const std::string&>());
    } catch (const std::invalid_argument& e) {
        // Puts the prefix and key in front of the parser's own message, so a bad colour names its
        // place like other faults.
        throw std::runtime_error(where_ + "\"" + key + "\" " + e.what());
    }
}

Vec2 PropReader::Range(const std::string& key, Vec2 fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (j->is_number()) return {j->get<float>(), j->get<float>()};
    // The shape is checked first, so the elements are indexed only when both exist. [2, 2] passes,
    // [5, 2] fails.
    if (!Numbers(*j, 2) || (*j)[0].get<float>() > (*j)[1].get<float>())
        Fail(key, "a number or an array [min, max] with min <= max");
    return {(*j)[0].get<float>(), (*j)[1].get<float>()};
}

float PropReader::FloatIn(const std::string& key, float fallback, float lo, float hi) const {
    // The fallback goes through the same bounds check, so a default outside [lo, hi] throws as
    // well.
    float f = Float(key, fallback);
    if (f < lo || f > hi)
        throw std::runtime_error(where_ + "\"" + key + "\" must lie between " + std::to_string(lo) + " and " +
                                 std::to_string(hi));
    return f;
}

// The result is the position in names: with {"a", "b", "c"}, "b" gives 1. The order of names must
// therefore match what the caller does with the index. The fallback is returned unchecked.
int PropReader::Choice(const std::string& key, int fallback, std::initializer_list<std::string_view> names) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    // Every widget of a template reads its choices: the list of names is written out only for a fault.
    auto all = [&names] {
        std::string text;
        for (auto n : names) text += (text.empty() ? "" : ", ") + std::string(n);
        return text;
    };
    if (!j->is_string()) Fail(key, "one of " + all());
    const std::string& chosen = j->get_ref<const std::string&>();
    int i = 0;
    for (auto n : names) {
        if (n == chosen) return i;
        ++i;
    }
    throw std::runtime_error(where_ + "\"" + key + "\" is \"" + chosen + "\", expected one of " + all());
}

}  // namespace eng
