#pragma once

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The id of a member of a saved map: its name in decimal, nothing else.
inline int32_t SavedId(std::string_view name) {
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size() || name.empty())
        throw std::invalid_argument("member \"" + std::string(name) + "\" is not an id");
    return id;
}
