/*
 * Keeps each mode's spelling in AdModeName alone, and parses by comparing the text with the name
 * of each entry in kModes.
 */
#include "engine/sdk/AdMode.h"

#include <array>

namespace eng {
namespace {

// A mode left out of this list would have a name that never parses.
constexpr std::array kModes{AdMode::Fill, AdMode::NoFill, AdMode::Fail, AdMode::CloseEarly};

}  // namespace

std::optional<AdMode> AdModeFromName(std::string_view name) {
    for (AdMode mode : kModes)
        if (AdModeName(mode) == name) return mode;
    return std::nullopt;
}

std::string_view AdModeName(AdMode mode) {
    switch (mode) {
        case AdMode::Fill: return "fill";
        case AdMode::NoFill: return "nofill";
        case AdMode::Fail: return "fail";
        case AdMode::CloseEarly: return "close-early";
    }
    return {};
}

}  // namespace eng
