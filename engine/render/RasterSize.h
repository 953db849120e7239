#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// Rasters made for a drawn size (SVG sprites, rounded panels) are made a little larger, at a
// multiple of kRasterStep pixels, so an element whose size animates reuses a few of them instead of
// making one per frame.
inline constexpr int kRasterStep = 8;
inline constexpr int kMaxRasterSide = 4096;

inline int RasterSide(float pixels) {
    const int whole = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(kMaxRasterSide))));
    const int stepped = (whole + kRasterStep - 1) / kRasterStep * kRasterStep;
    return std::clamp(stepped, kRasterStep, kMaxRasterSide);
}

}  // namespace eng
