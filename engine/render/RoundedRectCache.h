#pragma once

#include <cstdint>

#include "engine/render/LruCache.h"
#include "engine/render/RasterSize.h"
#include "engine/render/SdlHandles.h"

namespace eng {

// White rounded-rectangle masks with smooth corners, one texture per pixel size (see RasterSize.h)
// and radius; drawn colour-modulated, a panel is one copy without seams.
class RoundedRectCache {
public:
    struct Mask {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    RoundedRectCache(SDL_Renderer* renderer, size_t capacity) : renderer_(renderer), masks_(capacity) {}

    // A mask to stretch over pixelW x pixelH output pixels with corners of pixelRadius.
    Mask Get(float pixelW, float pixelH, float pixelRadius);

private:
    struct Entry {
        TexturePtr texture;
        int w = 0, h = 0;
    };
    Entry Make(int w, int h, float radius) const;

    SDL_Renderer* renderer_;
    LruCache<uint64_t, Entry> masks_;
};

}  // namespace eng
