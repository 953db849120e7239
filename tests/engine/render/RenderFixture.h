#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {

inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "rgba(" << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ',' << int(c.a) << ')';
}

// Channels within `tolerance` of each other (filtering blurs edges a little).
inline bool Near(Color a, Color b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline const Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255}, kGrey{128, 128, 128, 255};

// The pixels of the software renderer's last frame, read back once.
class Frame {
public:
    explicit Frame(SdlRenderer& renderer) {
        SDL_GetRendererOutputSize(renderer.sdl(), &w_, &h_);
        pixels_.resize(static_cast<size_t>(w_ * h_));
        SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w_ * 4);
    }

    Color At(int x, int y) const {
        const uint32_t p = pixels_[static_cast<size_t>(y * w_ + x)];
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    }

    // Pixels inside (or, with inside = false, outside) the rectangle that satisfy `test`.
    int Count(RectF r, bool inside, const std::function<bool(Color)>& test) const {
        int n = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                if (in == inside && test(At(x, y))) ++n;
            }
        return n;
    }

    // The smallest rectangle holding every pixel that satisfies `test` (empty when none does).
    RectF Bounds(const std::function<bool(Color)>& test) const {
        int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (test(At(x, y))) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};
        return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<uint32_t> pixels_;
};

// Log lines that mention `text` (an SDL error may name the file a second time on the same line).
inline size_t LinesNaming(const log::Capture& capture, std::string_view text) {
    size_t n = 0, start = 0;
    const std::string& all = capture.text();
    while (start < all.size()) {
        const size_t end = std::min(all.find('\n', start), all.size());
        if (std::string_view(all).substr(start, end - start).find(text) != std::string_view::npos) ++n;
        start = end + 1;
    }
    return n;
}

// A software renderer at the reference size, a temporary folder, and a 4x4 PNG with red, green,
// blue and white quadrants (top-left, top-right, bottom-left, bottom-right).
class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        log::SetQuiet(true);
        renderer = SdlRenderer::CreateSoftware({});
        WriteQuadrantsPng();
    }
    ~RenderTest() override { log::SetQuiet(false); }

    void WriteQuadrantsPng() {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
        const Color quadrant[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const Color c = quadrant[y / 2][x / 2];
                static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255);
            }
        ASSERT_EQ(IMG_SavePNG(s.get(), quadrants.c_str()), 0) << IMG_GetError();
    }

    // One frame on a black screen.
    void Draw(const std::function<void()>& draw, Color clear = kBlack) {
        renderer->Begin(clear);
        draw();
        renderer->End();
    }

    TempDir dir;
    std::string quadrants = (dir / "quadrants.png").string();
    std::string halvesSvg = BRINDLEWICK_FIXTURES_DIR "/render/halves.svg";
    std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace eng
