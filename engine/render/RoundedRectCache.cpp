/*
 * Paints white rounded-rectangle textures on demand and keeps them for reuse, so panels of
 * different colours can share one. Get rounds the size up to raster steps, adapts the radius to it
 * and looks the three up as one key; only a miss runs Make. A failed Make is stored as an entry
 * with a null texture, so callers must check for that.
 */
#include "engine/render/RoundedRectCache.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace eng {
namespace {

// Coverage of the pixel at (x, y) by a quarter disc of `radius` centred at (cx, cy), smoothed over
// one pixel.
uint8_t CornerAlpha(int x, int y, float cx, float cy, float radius) {
    const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
    // A pixel whose centre lies exactly on the arc gets 0.5, stored as alpha 128.
    const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
    return static_cast<uint8_t>(std::lround(coverage * 255));
}

}  // namespace

RoundedRectCache::Mask RoundedRectCache::Get(float pixelW, float pixelH, float pixelRadius) {
    const int w = RasterSide(pixelW), h = RasterSide(pixelH);
    // The mask is stretched onto the drawn size, so its radius is scaled the other way.
    const float scale = std::min(static_cast<float>(w) / std::max(pixelW, 1.f), static_cast<float>(h) / std::max(pixelH, 1.f));
    // For 100 x 50 with radius 20, the mask is 104 x 56, the scale is min(1.04, 1.12) and the
    // radius becomes 21. The cap at half the shorter side keeps the corners from overlapping in
    // Make.
    const int radius = std::clamp(static_cast<int>(std::lround(pixelRadius * scale)), 0, std::min(w, h) / 2);
    // Sides are at most 4096, so each value fits its 20 bits and keys cannot collide.
    const uint64_t key = static_cast<uint64_t>(w) << 40 | static_cast<uint64_t>(h) << 20 | static_cast<uint64_t>(radius);
    Entry* e = masks_.Find(key);
    if (!e) e = &masks_.Insert(key, Make(w, h, static_cast<float>(radius)));
    return {e->texture.get(), e->w, e->h};
}

RoundedRectCache::Entry RoundedRectCache::Make(int w, int h, float radius) const {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        log::Error(std::string("Cannot make a rounded panel: ") + SDL_GetError());
        return {};
    }
    SDL_FillRect(surface.get(), nullptr, 0xFFFFFFFF);
    const int r = static_cast<int>(radius);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    const int stride = surface->pitch / 4;
    for (int y = 0; y < r; ++y) {
        for (int x = 0; x < r; ++x) {
            // The colour stays white even at alpha 0, so linear filtering does not darken the
            // edge.
            const uint32_t white = 0x00FFFFFFu | static_cast<uint32_t>(CornerAlpha(x, y, radius, radius, radius)) << 24;
            pixels[y * stride + x] = white;
            pixels[y * stride + (w - 1 - x)] = white;
            pixels[(h - 1 - y) * stride + x] = white;
            pixels[(h - 1 - y) * stride + (w - 1 - x)] = white;
        }
    }
    Entry e{TexturePtr(SDL_CreateTextureFromSurface(renderer_, surface.get())), w, h};
    if (!e.texture) {
        log::Error(std::string("Cannot make a rounded panel: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    return e;
}

}  // namespace eng
