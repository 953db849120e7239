#pragma once

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RectF.h"

namespace eng {

// How a sprite is drawn into its rectangle.
struct SpriteDraw {
    Color tint = Color::White();  // multiplies the image, alpha included
    float rotation = 0;           // degrees, clockwise on screen
    Vec2 pivot{0.5f, 0.5f};       // the rotation centre, as a fraction of the rectangle from its top-left
    bool flipX = false, flipY = false;
    // The part of the image to draw, in fractions of it. It lands on the same part of the
    // rectangle (so a fill amount crops the image instead of squeezing it); flips mirror both.
    RectF source{0, 0, 1, 1};
    // Drawn in shades of grey (disabled controls), from a cached grey copy of the image.
    bool greyscale = false;
};

}  // namespace eng
