/*
 * Converts asset kinds to and from their catalog names by scanning one shared table.
 */
#include "engine/assets/AssetKind.h"

#include <array>
#include <utility>

namespace eng {
namespace {

// A new AssetKind needs a row here and a larger array size; without the row, ToString gives
// "unknown" and no catalog name parses to it.
constexpr std::array<std::pair<AssetKind, std::string_view>, 5> kNames{{
    {AssetKind::Text, "text"},
    {AssetKind::Template, "template"},
    {AssetKind::Sprite, "sprite"},
    {AssetKind::Audio, "audio"},
    {AssetKind::Scene, "scene"},
}};

}  // namespace

std::string_view ToString(AssetKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "unknown";
}

std::optional<AssetKind> ParseAssetKind(std::string_view name) {
    for (const auto& [k, n] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

}  // namespace eng
