#pragma once

#include <optional>
#include <string_view>

namespace eng {

// What an asset is; the catalog names it in lower case ("text", "template", ...).
enum class AssetKind { Text, Template, Sprite, Audio, Scene };

std::string_view ToString(AssetKind kind);
std::optional<AssetKind> ParseAssetKind(std::string_view name);

}  // namespace eng
