#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LruCache.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextStyle.h"

namespace eng {

// Text drawn with SDL_ttf: fonts opened once per size, and every rendered block kept (least
// recently used out first) so a label that does not change is never rasterised again. The fill
// colour's alpha is applied when drawing, so fades reuse the block too.
class TextCache {
public:
    struct Block {
        SDL_Texture* texture = nullptr;  // nullptr for empty text or a font that cannot be read
        int w = 0, h = 0;                // reference pixels
    };

    TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath, size_t capacity);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // wrapWidth <= 0: lines break at '\n' only.
    Block Get(std::string_view text, const TextStyle& style, int wrapWidth);
    Vec2 Measure(std::string_view text, const TextStyle& style, int wrapWidth);
    size_t rasterCount() const { return rasterCount_; }

private:
    struct Key {
        std::string text;
        int size, outline, wrapWidth;
        uint32_t fill, outlineColor;
        TextStyle::Align align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Line {
        std::string_view text;
        int width;
    };
    struct Layout {
        TTF_Font* font;
        TTF_Font* outlineFont;  // nullptr without an outline
        int outline;
        std::vector<Line> lines;
        int width, height, lineSkip;
    };
    struct Entry {
        TexturePtr texture;
        int w = 0, h = 0;
    };
    // TTF_Init for as long as the fonts live (declared first, so it is torn down last).
    struct Library {
        Library();
        ~Library();
        bool ok;
    };

    bool Arrange(std::string_view text, const TextStyle& style, int wrapWidth, Layout& out);
    std::vector<Line> BreakLines(TTF_Font* font, std::string_view text, int wrapWidth);
    int Width(TTF_Font* font, std::string_view text);
    Entry Rasterise(const Layout& layout, const Key& key);
    TTF_Font* Font(int size, int outline);

    Library library_;
    SDL_Renderer* renderer_;
    std::filesystem::path fontPath_;
    bool fontFailed_ = false;
    std::unordered_map<uint64_t, FontPtr> fonts_;
    LruCache<Key, Entry, KeyHash> blocks_;
    std::string scratch_;  // NUL-terminated copy for SDL_ttf's measuring
    size_t rasterCount_ = 0;
};

}  // namespace eng
