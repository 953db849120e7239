/*
 * Turns strings into textures of finished text blocks and keeps them for reuse. Get rounds the
 * style into a Key and looks for a kept block; on a miss Arrange picks the fonts and breaks the
 * lines, then Rasterise composes them on one surface and uploads it. Measure stops after Arrange,
 * so it makes no texture. Measuring and rendering both copy text through the one scratch_ string,
 * so two calls on the same cache must not run at once.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/HashCombine.h"

namespace eng {
namespace {

// Red goes in the top byte and alpha in the lowest, so {0x12, 0x34, 0x56, 255} becomes 0x123456FF.
// Unpack relies on this order, which differs from the ARGB order of the surfaces.
uint32_t Pack(Color c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

SDL_Color Unpack(uint32_t c) {
    return {static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
            static_cast<uint8_t>(c)};
}

int AlignOffset(TextStyle::Align align, int room) {
    switch (align) {
        case TextStyle::Left: return 0;
        case TextStyle::Center: return room / 2;
        case TextStyle::Right: return room;
    }
    return 0;
}

// Straight-alpha "over" of src onto dst at (ox, oy). SDL's own blend would darken the soft edges of
// glyphs laid on a transparent block.
void Over(const SDL_Surface& src, SDL_Surface& dst, int ox, int oy) {
    // Clips in source coordinates, so that neither surface is touched outside its bounds: with ox
    // = -3 the first three columns are skipped, and with ox = 5 a 30 wide source on a 20 wide
    // block stops at column 15.
    const int x0 = std::max(0, -ox), y0 = std::max(0, -oy);
    const int x1 = std::min(src.w, dst.w - ox), y1 = std::min(src.h, dst.h - oy);
    for (int y = y0; y < y1; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad them. Both surfaces must be
        // ARGB8888, one uint32_t a pixel.
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src.pixels) + y * src.pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst.pixels) + (y + oy) * dst.pitch) + ox;
        for (int x = x0; x < x1; ++x) {
            const uint32_t sp = s[x], dp = d[x];
            const uint32_t sa = sp >> 24, da = dp >> 24;
            // Besides saving work, this keeps outA above zero for the division in mix.
            if (sa == 0) continue;
            // The part of dst still seen through src. With sa = 128 over an opaque pixel it is 255
            // * 127 / 255 = 127 and outA is 255; over an empty pixel it is 0, so mix gives back
            // the source colour unchanged.
            const uint32_t under = da * (255 - sa) / 255;
            const uint32_t outA = sa + under;
            auto mix = [&](int shift) {
                return ((sp >> shift & 0xFF) * sa + (dp >> shift & 0xFF) * under) / outA << shift;
            };
            d[x] = outA << 24 | mix(16) | mix(8) | mix(0);
        }
    }
}

}  // namespace

// A failure is only logged and kept in ok; Font then hands out nullptr, and Get and Measure return
// empty results.
TextCache::Library::Library() : ok(TTF_Init() == 0) {
    if (!ok) log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
}

TextCache::Library::~Library() {
    if (ok) TTF_Quit();
}

size_t TextCache::KeyHash::operator()(const Key& k) const {
    return HashCombine(k.text, k.size, k.outline, k.wrapWidth, k.fill, k.outlineColor, k.align);
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath, size_t capacity)
    : renderer_(renderer), fontPath_(std::move(fontPath)), blocks_(capacity) {}

// The blocks and fonts go before the library is shut down (members die after this body).
TextCache::~TextCache() {
    blocks_.Clear();
    fonts_.clear();
}

TextCache::Block TextCache::Get(std::string_view text, const TextStyle& style, int wrapWidth) {
    // Whatever changes the pixels must be in the key, in the rounded form that is drawn: sizes
    // 43.6 and 44.2 share one block, and a size of zero or less counts as 1. Negative wrap widths
    // become 0, as they all mean no wrapping.
    Key key{std::string(text),
            std::max(1, static_cast<int>(std::lround(style.size))),
            std::max(0, static_cast<int>(std::lround(style.outline))),
            std::max(0, wrapWidth),
            Pack(style.color.WithAlpha(255)),
            Pack(style.outlineColor),
            style.align};
    // Without an outline its colour is never seen, so styles that differ only there share a block.
    if (key.outline == 0) key.outlineColor = 0;
    // The entry keeps ownership of the texture; callers must not destroy the pointer or hold on to
    // it after the entry has left the cache.
    if (Entry* e = blocks_.Find(key)) return {e->texture.get(), e->w, e->h};
    Layout layout;
    if (!Arrange(text, style, wrapWidth, layout)) return {};
    ++rasterCount_;
    Entry& e = blocks_.Insert(key, Rasterise(layout, key));
    return {e.texture.get(), e.w, e.h};
}

Vec2 TextCache::Measure(std::string_view text, const TextStyle& style, int wrapWidth) {
    Layout layout;
    if (!Arrange(text, style, wrapWidth, layout)) return {};
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

// On false, out is only partly filled and must not be used. The lines are views into text, so the
// layout must not outlive the caller's string.
bool TextCache::Arrange(std::string_view text, const TextStyle& style, int wrapWidth, Layout& out) {
    if (text.empty()) return false;
    const int size = std::max(1, static_cast<int>(std::lround(style.size)));
    out.outline = std::max(0, static_cast<int>(std::lround(style.outline)));
    out.font = Font(size, 0);
    // The outline is a setting of the TTF_Font itself, so the outlined glyphs need a second font
    // of the same size.
    out.outlineFont = out.outline > 0 ? Font(size, out.outline) : nullptr;
    if (!out.font || (out.outline > 0 && !out.outlineFont)) return false;
    out.lines = BreakLines(out.font, text, wrapWidth);
    out.lineSkip = TTF_FontLineSkip(out.font);
    int widest = 0;
    for (const Line& line : out.lines) widest = std::max(widest, line.width);
    out.width = widest + 2 * out.outline;
    // The last line counts with its full font height instead of the line skip: three lines with a
    // skip of 50, a height of 48 and an outline of 4 take 2 * 50 + 48 + 8 = 156.
    out.height = static_cast<int>(out.lines.size() - 1) * out.lineSkip + TTF_FontHeight(out.font) + 2 * out.outline;
    return true;
}

// Paragraphs at '\n'; within one, words go on a line while it fits wrapWidth (a word longer than
// that gets a line of its own).
std::vector<TextCache::Line> TextCache::BreakLines(TTF_Font* font, std::string_view text, int wrapWidth) {
    std::vector<Line> lines;
    size_t paragraphStart = 0;
    while (true) {
        const size_t paragraphEnd = std::min(text.find('\n', paragraphStart), text.size());
        const std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        size_t lineStart = 0, lineEnd = 0;
        // lineEnd is the end of the last word accepted on the line. If "aa bb" fits and "aa bb cc"
        // does not, lineEnd goes 0, 2, 5, then "aa bb" is pushed and lineStart becomes 6, where
        // "cc" begins.
        while (wrapWidth > 0 && lineEnd < paragraph.size()) {
            const size_t wordEnd = std::min(paragraph.find(' ', lineEnd + 1), paragraph.size());
            // The first test lets a line break only once it holds a word, so an overlong word is
            // accepted instead of leaving an empty line before it.
            if (lineEnd > lineStart && Width(font, paragraph.substr(lineStart, wordEnd - lineStart)) > wrapWidth) {
                lines.push_back({paragraph.substr(lineStart, lineEnd - lineStart), 0});
                lineStart = lineEnd + 1;  // the space that broke the line is dropped
            }
            lineEnd = wordEnd;
        }
        // Pushes what remains, or the whole paragraph when wrapping is off. An empty one is pushed
        // as well, so "a\n\nb" gives three lines and a trailing '\n' adds a blank one.
        lines.push_back({paragraph.substr(lineStart), 0});
        if (paragraphEnd == text.size()) break;
        paragraphStart = paragraphEnd + 1;
    }
    for (Line& line : lines) line.width = Width(font, line.text);
    return lines;
}

int TextCache::Width(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0;
    scratch_.assign(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, scratch_.c_str(), &w, &h);
    return w;
}

TextCache::Entry TextCache::Rasterise(const Layout& layout, const Key& key) {
    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) return {};
    SDL_FillRect(block.get(), nullptr, 0);
    const int widest = layout.width - 2 * layout.outline;
    auto layer = [&](TTF_Font* font, SDL_Color color, std::string_view text, int x, int y) {
        scratch_.assign(text);
        SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, scratch_.c_str(), color));
        if (!glyphs) return;
        // Over reads ARGB8888 words, so other formats are converted first. release() hands the
        // surface on to argb; after a conversion glyphs still frees the original.
        SurfacePtr argb(glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? glyphs.release()
                            : SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (argb) Over(*argb, *block, x, y);
    };
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        // A blank line has nothing to render, but its index still counts in y, so the gap stays.
        if (line.text.empty()) continue;
        // Alignment is against the widest line, outline left out: for a line of 60 in a block of
        // 100, Center gives 20 and Right 40.
        const int x = AlignOffset(key.align, widest - line.width);
        const int y = static_cast<int>(i) * layout.lineSkip;
        // The outline layer goes first so that the fill covers its inside. Its glyphs reach
        // further out on every side, hence the fill's shift by the outline thickness.
        if (layout.outlineFont) layer(layout.outlineFont, Unpack(key.outlineColor), line.text, x, y);
        layer(layout.font, Unpack(key.fill), line.text, x + layout.outline, y + layout.outline);
    }
    Entry e{TexturePtr(SDL_CreateTextureFromSurface(renderer_, block.get())), layout.width, layout.height};
    if (!e.texture) return {};
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    return e;
}

// Size sits in the high 32 bits of the key and outline in the low ones. After one failed open no
// further font is tried, so the error is logged once; fonts already open are still found, as the
// lookup comes first.
TTF_Font* TextCache::Font(int size, int outline) {
    const uint64_t key = static_cast<uint64_t>(size) << 32 | static_cast<uint32_t>(outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (fontFailed_ || !library_.ok) return nullptr;
    FontPtr font(TTF_OpenFont(fontPath_.c_str(), size));
    if (!font) {
        fontFailed_ = true;
        log::Error("Font " + fontPath_.string() + " cannot be read: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(font.get(), outline);
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace eng
