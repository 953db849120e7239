#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

// How many pixels of a picture lie within tolerance of the colour on each channel, over the whole
// picture or inside area (picture pixels, top-left origin). Screenshot tests probe what was drawn
// with it.
inline int CountNear(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b, int tolerance, std::optional<SDL_Rect> area = {}) {
    const SDL_Rect box = area.value_or(SDL_Rect{0, 0, s->w, s->h});
    int count = 0;
    SDL_LockSurface(s);
    for (int y = std::max(0, box.y); y < std::min(s->h, box.y + box.h); ++y)
        for (int x = std::max(0, box.x); x < std::min(s->w, box.x + box.w); ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                        s->format->BytesPerPixel);
            Uint8 pr, pg, pb;
            SDL_GetRGB(pixel, s->format, &pr, &pg, &pb);
            if (std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance) ++count;
        }
    SDL_UnlockSurface(s);
    return count;
}
