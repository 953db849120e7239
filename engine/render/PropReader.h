#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace eng {

// Reads the optional properties of a template component (widgets, world components), with a clear message naming the key when
// one has the wrong shape. where prefixes every message (e.g. "clip 'Hurt': ").
class PropReader {
public:
    explicit PropReader(const nlohmann::json& props, std::string where = {});

    const nlohmann::json* Find(const std::string& key) const;
    float Float(const std::string& key, float fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string String(const std::string& key, std::string fallback) const;
    Vec2 Vector2(const std::string& key, Vec2 fallback) const;
    Vec3 Vector3(const std::string& key, Vec3 fallback) const;
    Color Colour(const std::string& key, Color fallback) const;
    // null or absent: no colour.
    std::optional<Color> OptionalColour(const std::string& key) const;
    // A number (both ends equal) or [min, max].
    Vec2 Range(const std::string& key, Vec2 fallback) const;
    // A number that must lie within [lo, hi].
    float FloatIn(const std::string& key, float fallback, float lo, float hi) const;
    // One of names (case-sensitive); returns its index.
    int Choice(const std::string& key, int fallback, std::initializer_list<std::string_view> names) const;

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;

private:
    const nlohmann::json& props_;
    std::string where_;
};

}  // namespace eng
