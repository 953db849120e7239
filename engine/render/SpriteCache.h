#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/LruCache.h"
#include "engine/render/RasterSize.h"
#include "engine/render/SdlHandles.h"

namespace eng {

// Sprite files as textures of one SDL renderer. A PNG is read once and SDL scales it; an SVG is
// rasterised at the pixel size it is drawn at, rounded up (RasterSize.h) so a pulsing sprite keeps
// reusing a few rasters. A file that cannot be read is reported once and remembered.
class SpriteCache {
public:
    static constexpr size_t kRastersPerSvg = 6;

    struct Image {
        SDL_Texture* texture = nullptr;  // nullptr when the file cannot be read
        int w = 0, h = 0;
    };

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    Image Get(const std::string& file, float pixelW, float pixelH, bool greyscale = false);

private:
    struct Raster {
        TexturePtr texture;
        int w = 0, h = 0;
    };
    struct File {
        bool failed = false;
        bool grey = false;  // every texture of this entry is a grey copy
        Raster png;
        std::string svg;  // the SVG's text, rasterised on demand
        float aspect = 1;  // the SVG's width over its height
        LruCache<uint64_t, Raster> rasters{kRastersPerSvg};
    };

    File& Load(const std::string& file, const std::string& key, bool grey);
    void LoadPng(const std::string& file, File& f);
    void LoadSvg(const std::string& file, File& f);
    Image SvgRaster(const std::string& file, File& f, int w, int h);
    SurfacePtr RasteriseSvg(const File& f, int w, int h) const;
    Raster MakeTexture(SurfacePtr surface, bool grey) const;
    static void Fail(const std::string& file, File& f, const std::string& why);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, File> files_;
};

}  // namespace eng
