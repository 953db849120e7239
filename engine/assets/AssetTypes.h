#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetKind.h"

namespace eng {

// What AssetStore::Load<T> delivers, one struct per kind.

// A config table's CSV text; the name is the table's name (its key).
struct TextAsset {
    static constexpr AssetKind kKind = AssetKind::Text;
    std::string name;
    std::string text;
};

// A parsed object template, shared by every load of the same file.
struct ObjectTemplate {
    static constexpr AssetKind kKind = AssetKind::Template;
    std::string key;
    std::filesystem::path file;
    std::shared_ptr<const nlohmann::json> json;
};

// Sprites and clips are located here and decoded by the renderer and the audio layer.
struct SpriteAsset {
    static constexpr AssetKind kKind = AssetKind::Sprite;
    std::string key;
    std::filesystem::path file;
};

struct AudioAsset {
    static constexpr AssetKind kKind = AssetKind::Audio;
    std::string key;
    std::filesystem::path file;
};

}  // namespace eng
