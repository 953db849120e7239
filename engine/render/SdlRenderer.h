#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RoundedRectCache.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

namespace eng {

// The font the game's text is set in, unless the options name another.
inline constexpr std::string_view kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct SdlRendererOptions {
    std::filesystem::path fontPath{kDefaultFontPath};
    size_t textBlocks = 512;   // rendered labels kept
    size_t panelMasks = 64;    // rounded-panel sizes kept
};

// The renderer over SDL_Renderer: on a window (hardware accelerated where there is a GPU, no vsync:
// the engine paces frames), or in software on an offscreen surface, which needs no display. Either
// way the reference screen is letterboxed onto the output with SDL_RenderSetLogicalSize, so callers
// always draw in reference pixels.
class SdlRenderer final : public Renderer {
public:
    using Options = SdlRendererOptions;

    // Throws std::runtime_error when SDL cannot make the surface or renderer.
    static std::unique_ptr<SdlRenderer> CreateSoftware(const Options& options, int outputWidth = kReferenceWidth,
                                                       int outputHeight = kReferenceHeight);
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, const Options& options);

    void Begin(Color clear) override;
    void End() override;
    void SetTurn(const Turn& turn) override;
    void SetClip(const std::optional<RectF>& clip) override;
    void DrawSprite(const std::string& file, RectF dst, const SpriteDraw& how) override;
    void DrawSpriteRadial(const std::string& file, RectF dst, float fillAmount, bool clockwise, float startAngleDeg,
                          Color tint) override;
    void FillRect(RectF rect, Color color) override;
    void FillRoundedRect(RectF rect, float radius, Color color) override;
    void DrawText(std::string_view utf8, RectF box, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override;
    // On a window the back buffer only holds the frame until End(): call it before End() there.
    bool SaveScreenshot(const std::filesystem::path& png) override;

    // How many text blocks were rasterised so far (each cache miss counts one).
    size_t textRasterCount() const { return text_.rasterCount(); }
    SDL_Renderer* sdl() const { return renderer_.get(); }

private:
    SdlRenderer(SurfacePtr surface, SdlRendererPtr renderer, bool windowed, const Options& options);
    SpriteCache::Image Sprite(const std::string& file, RectF dst, bool greyscale);
    void DrawFan(const std::vector<Vec2>& fan, RectF textureRect, SDL_Texture* texture, Color tint);
    void FillTurnedRect(RectF rect, Color color);
    SurfacePtr ReadFrame() const;

    SurfacePtr surface_;  // the software renderer's frame; null on a window
    SdlRendererPtr renderer_;
    bool windowed_;
    bool inFrame_ = false;
    Turn turn_;
    SpriteCache sprites_;
    RoundedRectCache panels_;
    TextCache text_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
