#pragma once

namespace eng {

// A rectangle in reference pixels of the 1080x1920 screen, origin top-left, y down: drawing
// coordinates (the game's screen positions are bottom-left; callers convert).
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const RectF&) const = default;
};

}  // namespace eng
