/*
 * Loads sprite files into SDL textures and hands out borrowed pointers to them. Get loads a file
 * on first use: a name ending in .svg keeps its text and gains one raster per stepped size through
 * SvgRaster, and anything else becomes a single texture used at every size. Failures at any stage
 * go through Fail, which marks the entry, so later calls return an empty image without trying
 * again. Grey and coloured versions are loaded, and can fail, separately.
 */
#include "engine/render/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr int kAspectProbe = 64;

bool IsSvg(const std::string& file) {
    constexpr std::string_view kExt = ".svg";
    if (file.size() < kExt.size()) return false;
    // Only the file's characters are lowered, so .SVG matches too, and kExt itself must stay lower
    // case.
    return std::equal(kExt.begin(), kExt.end(), file.end() - static_cast<long>(kExt.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Replaces every pixel by its luma, keeping its alpha.
SurfacePtr Greyscale(SurfacePtr surface) {
    // Converting to one known layout is what makes the shifts below valid.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // If the conversion fails the sprite is kept in its own colours instead of being lost.
    if (!argb) return surface;
    SDL_LockSurface(argb.get());
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may include padding, so rows are stepped in bytes before the
        // cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x];
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 256, so white stays 255 after the shift; pure red becomes 76.
            uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
            row[x] = (p & 0xFF000000u) | l << 16 | l << 8 | l;
        }
    }
    SDL_UnlockSurface(argb.get());
    return argb;
}

}  // namespace

SpriteCache::Image SpriteCache::Get(const std::string& file, float pixelW, float pixelH, bool greyscale) {
    // Grey copies are entries of their own, under a key no path can have.
    const std::string key = greyscale ? file + '\0' + "grey" : file;
    auto it = files_.find(key);
    File& f = it != files_.end() ? it->second : Load(file, key, greyscale);
    if (f.failed) return {};
    if (f.png.texture) return {f.png.texture.get(), f.png.w, f.png.h};
    return SvgRaster(file, f, RasterSide(pixelW), RasterSide(pixelH));
}

SpriteCache::File& SpriteCache::Load(const std::string& file, const std::string& key, bool grey) {
    // The entry is made before loading, so a failure has a place to be remembered.
    File& f = files_.try_emplace(key).first->second;
    // This must be set before the load, which reads it when making the texture.
    f.grey = grey;
    if (IsSvg(file))
        LoadSvg(file, f);
    else
        LoadPng(file, f);
    return f;
}

void SpriteCache::LoadPng(const std::string& file, File& f) {
    SurfacePtr surface(IMG_Load(file.c_str()));
    if (!surface) return Fail(file, f, IMG_GetError());
    f.png = MakeTexture(std::move(surface), f.grey);
    if (!f.png.texture) Fail(file, f, SDL_GetError());
}

void SpriteCache::LoadSvg(const std::string& file, File& f) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file, f, "missing or unreadable");
    f.svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // SDL_image leaks a little on text it cannot parse at all; such text is turned away here.
    if (f.svg.find("<svg") == std::string::npos) return Fail(file, f, "no <svg> element");
    // A small raster checks the file and tells its shape.
    SurfacePtr probe = RasteriseSvg(f, kAspectProbe, kAspectProbe);
    if (!probe) return Fail(file, f, IMG_GetError());
    // Width over height: a probe of 64 x 32 gives 2.
    f.aspect = static_cast<float>(probe->w) / static_cast<float>(probe->h);
}

SpriteCache::Image SpriteCache::SvgRaster(const std::string& file, File& f, int w, int h) {
    const uint64_t key = static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h);
    if (Raster* r = f.rasters.Find(key)) return {r->texture.get(), r->w, r->h};
    // SDL_image keeps the SVG's shape; bind the axis that needs more pixels so a stretched sprite
    // stays sharp.
    const bool wide = static_cast<float>(w) >= f.aspect * static_cast<float>(h);
    // The axis passed as 0 follows from the shape. For 104 x 104 and aspect 2, 104 is less than
    // 208, so the height is bound and the raster comes out 208 x 104, to be squeezed when drawn.
    SurfacePtr surface = RasteriseSvg(f, wide ? w : 0, wide ? 0 : h);
    if (!surface) {
        // One failed size disables the whole file, including sizes already made, because Get
        // checks failed first.
        Fail(file, f, IMG_GetError());
        return {};
    }
    Raster& r = f.rasters.Insert(key, MakeTexture(std::move(surface), f.grey));
    if (!r.texture) {
        Fail(file, f, SDL_GetError());
        return {};
    }
    return {r.texture.get(), r.w, r.h};
}

SurfacePtr SpriteCache::RasteriseSvg(const File& f, int w, int h) const {
    if (f.svg.empty()) return nullptr;
    // SDL reads the text in place without copying it, so f.svg must not change until the source is
    // closed.
    SDL_RWops* source = SDL_RWFromConstMem(f.svg.data(), static_cast<int>(f.svg.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, w, h));
    // The SVG loader does not close its source, so it is closed here whether or not it succeeded.
    SDL_RWclose(source);
    // A surface without area is treated as a failure, which also keeps the aspect division away
    // from zero.
    if (surface && (surface->w <= 0 || surface->h <= 0)) surface.reset();
    return surface;
}

SpriteCache::Raster SpriteCache::MakeTexture(SurfacePtr surface, bool grey) const {
    if (grey) surface = Greyscale(std::move(surface));
    Raster r{TexturePtr(SDL_CreateTextureFromSurface(renderer_, surface.get())), surface->w, surface->h};
    if (r.texture) {
        SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(r.texture.get(), SDL_ScaleModeLinear);
    }
    return r;
}

void SpriteCache::Fail(const std::string& file, File& f, const std::string& why) {
    f.failed = true;
    // The text is of no use after a failure, and RasteriseSvg takes an empty one as nothing to
    // draw.
    f.svg.clear();
    log::Error("Sprite " + file + " cannot be drawn: " + why);
}

}  // namespace eng
