#pragma once

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace eng {

struct TextStyle {
    enum Align { Left, Center, Right };
    enum VAlign { Top, Middle, Bottom };

    float size = 44;  // pixel height of the em, reference pixels
    // Its alpha fades the whole label, outline included, without drawing the text again.
    Color color = Color::White();
    float outline = 0;  // outline thickness in pixels, drawn under the fill
    Color outlineColor = Color::Black();
    Align align = Left;
    VAlign valign = Top;
    bool wrap = false;  // break lines at spaces to fit the box width
    // How much larger than its size the text is drawn, across and down (the scale of the panel it
    // sits in); size, outline and wrap width all follow it.
    Vec2 scale{1, 1};
};

}  // namespace eng
