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

// Scaled text is set at a whole number of eighths of its size (rounded up, so it is only ever
// shrunk onto the screen) and stretched to the drawn size: a panel popping in sets a handful of
// sizes instead of one per frame, and text at rest (scale 1) is set at exactly its size.
inline constexpr float kTextScaleStep = 0.125f;
inline constexpr float kMaxTextScale = 4;

inline float TextRasterScale(float scale) {
    // A scale a hair above a step (float noise from a tween) keeps that step.
    const float steps = std::ceil(scale / kTextScaleStep - 1e-3f);
    return std::clamp(steps * kTextScaleStep, kTextScaleStep, kMaxTextScale);
}

}  // namespace eng
