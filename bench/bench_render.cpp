// One frame of a busy screen, 200 sprites and 50 labels, on the software renderer at 540x960 output:
// drawn through SdlRenderer, and by a bare SDL loop making the same draw calls with textures made
// beforehand. Goal: ours within 1.2x of bare SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"

namespace {

// Times two drawing paths over identical content, so that their per-frame times can be compared.
// Scene writes two small image files to a temporary folder and lays out the sprites and labels in
// 1080x1920 coordinates. DrawOurs hands that content to the renderer by file path and text, while
// BareSdl turns it into textures in its constructor and only issues draw calls in Draw. Each
// benchmark builds its own Scene, finishes its preparation before the timed loop, and counts 250
// items per frame. Background colour, draw order and tints must match in both paths or the
// comparison loses its meaning.
constexpr int kOutputW = 540, kOutputH = 960;
constexpr int kSprites = 200, kLabels = 50;
constexpr float kSpriteSide = 96, kLabelSize = 44, kLabelOutline = 4;

struct Sprite {
    // Points at the png or svg string inside the owning Scene, so a Sprite must not outlive it,
    // and a copied Scene would still point into the original.
    const std::string* file;
    eng::RectF dst;
    eng::SpriteDraw how;
};

struct Label {
    std::string text;
    eng::RectF box;
    eng::TextStyle style;
};

// The files and the frame's content, shared by both ways of drawing it.
struct Scene {
    Scene() {
        // The process id keeps parallel runs apart, but two Scenes alive in one process would
        // share this folder and the first to go would delete it.
        dir = std::filesystem::temp_directory_path() / ("brindlewick-bench-render-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        png = (dir / "coin.png").string();
        svg = (dir / "badge.svg").string();
        eng::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, 0xFFFFD54A);
        IMG_SavePNG(s.get(), png.c_str());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                              R"(<circle cx="32" cy="32" r="30" fill="#3FD0E8" stroke="#8A5A2B" stroke-width="4"/></svg>)";
        // Ten columns by twenty rows: sprite 199 lands at x 972, y 1824 and ends exactly at the
        // bottom edge, 1920. Odd sprites take the PNG and even ones the SVG, so the rotated ones,
        // multiples of four, are all SVG. Sprite 52 turns by 364 % 360 = 4 degrees.
        for (int i = 0; i < kSprites; ++i) {
            eng::SpriteDraw how;
            how.tint = {255, 255, 255, static_cast<uint8_t>(i % 3 == 0 ? 160 : 255)};
            how.rotation = i % 4 == 0 ? static_cast<float>(i * 7 % 360) : 0;
            how.flipX = i % 5 == 0;
            const float x = static_cast<float>(i % 10) * 108, y = static_cast<float>(i / 10) * 96;
            sprites.push_back({i % 2 ? &png : &svg, {x, y, kSpriteSide, kSpriteSide}, how});
        }
        for (int i = 0; i < kLabels; ++i) {
            eng::TextStyle style;
            style.size = kLabelSize;
            style.color = eng::Color::Hex("#FFD54A");
            style.outline = i % 2 ? kLabelOutline : 0;
            style.outlineColor = eng::Color::Hex("#5A3A00");
            const float x = static_cast<float>(i % 2) * 540, y = static_cast<float>(i / 2) * 76;
            labels.push_back({"Gold " + std::to_string(1000 + i * 37), {x, y, 540, 76}, style});
        }
    }
    ~Scene() {
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
    std::string png, svg;
    std::vector<Sprite> sprites;
    std::vector<Label> labels;
};

void DrawOurs(eng::SdlRenderer& r, const Scene& scene) {
    r.Begin(eng::Color::Hex("#7EC8F2"));
    for (const Sprite& s : scene.sprites) r.DrawSprite(*s.file, s.dst, s.how);
    for (const Label& l : scene.labels) r.DrawText(l.text, l.box, l.style);
    r.End();
}

void BM_FrameThroughRenderer(benchmark::State& state) {
    Scene scene;
    auto renderer = eng::SdlRenderer::CreateSoftware({}, kOutputW, kOutputH);
    DrawOurs(*renderer, scene);  // the caches fill in the first frame
    for (auto _ : state) DrawOurs(*renderer, scene);
    state.SetItemsProcessed(state.iterations() * (kSprites + kLabels));
}
BENCHMARK(BM_FrameThroughRenderer)->Unit(benchmark::kMicrosecond);

// The same frame with SDL alone: every texture made up front, then only the draw calls.
class BareSdl {
public:
    explicit BareSdl(const Scene& scene)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kOutputW, kOutputH, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {
        // Scene coordinates are halved on their way to the 540x960 surface, so a 96-unit sprite
        // covers 48 pixels.
        SDL_RenderSetLogicalSize(renderer_.get(), 1080, 1920);
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
        TTF_Init();
        png_ = Texture(eng::SurfacePtr(IMG_Load(scene.png.c_str())));
        SDL_RWops* rw = SDL_RWFromFile(scene.svg.c_str(), "rb");
        // Multiplying before dividing keeps the integer result: 96 * 540 / 1080 = 48, the size on
        // screen. The zero height passed below lets the image's proportions decide it.
        const int side = static_cast<int>(kSpriteSide) * kOutputW / 1080;
        svg_ = Texture(eng::SurfacePtr(IMG_LoadSizedSVG_RW(rw, side, 0)));
        SDL_RWclose(rw);
        eng::FontPtr fill(TTF_OpenFont(std::string(eng::kDefaultFontPath).c_str(), static_cast<int>(kLabelSize)));
        // The outline width is a setting of the whole font, so a second handle leaves the fill
        // font without one.
        eng::FontPtr outline(TTF_OpenFont(std::string(eng::kDefaultFontPath).c_str(), static_cast<int>(kLabelSize)));
        TTF_SetFontOutline(outline.get(), static_cast<int>(kLabelOutline));
        for (const Label& l : scene.labels) labels_.push_back(LabelTexture(l, fill.get(), outline.get()));
    }
    ~BareSdl() {
        // Textures go before their renderer, because destroying an SDL renderer also frees its
        // textures and would leave these pointers dangling. The surface it draws into is released
        // last, as a member.
        png_.reset();
        svg_.reset();
        labels_.clear();
        renderer_.reset();
        TTF_Quit();
    }

    void Draw(const Scene& scene) {
        SDL_SetRenderDrawColor(renderer_.get(), 0x7E, 0xC8, 0xF2, 255);
        SDL_RenderClear(renderer_.get());
        for (const Sprite& s : scene.sprites) {
            // Compares addresses, not text, so Draw needs the very Scene whose strings the sprites
            // point at.
            SDL_Texture* t = s.file == &scene.png ? png_.get() : svg_.get();
            // Modulation stays on a texture until changed and the sprites share two textures.
            // Without resetting it, sprite 2 would inherit alpha 160 from sprite 0.
            SDL_SetTextureColorMod(t, s.how.tint.r, s.how.tint.g, s.how.tint.b);
            SDL_SetTextureAlphaMod(t, s.how.tint.a);
            const SDL_FRect dst{s.dst.x, s.dst.y, s.dst.w, s.dst.h};
            const SDL_FPoint centre{s.dst.w / 2, s.dst.h / 2};
            SDL_RenderCopyExF(renderer_.get(), t, nullptr, &dst, s.how.rotation, &centre,
                              s.how.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        // Textures and labels are paired by index, which holds because the constructor built them
        // in scene order.
        for (size_t i = 0; i < labels_.size(); ++i) {
            const Label& l = scene.labels[i];
            int w = 0, h = 0;
            SDL_QueryTexture(labels_[i].get(), nullptr, nullptr, &w, &h);
            const SDL_FRect dst{l.box.x, l.box.y, static_cast<float>(w), static_cast<float>(h)};
            SDL_SetTextureAlphaMod(labels_[i].get(), l.style.color.a);
            SDL_RenderCopyF(renderer_.get(), labels_[i].get(), nullptr, &dst);
        }
        // SDL can queue draw calls until the present, so this keeps their cost inside the measured
        // frame.
        SDL_RenderPresent(renderer_.get());
    }

private:
    eng::TexturePtr Texture(eng::SurfacePtr s) {
        eng::TexturePtr t(SDL_CreateTextureFromSurface(renderer_.get(), s.get()));
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        return t;
    }

    eng::TexturePtr LabelTexture(const Label& l, TTF_Font* fill, TTF_Font* outline) {
        // Colour is baked in at full opacity; the label's own alpha is applied at draw time.
        const SDL_Color c{l.style.color.r, l.style.color.g, l.style.color.b, 255};
        eng::SurfacePtr text(TTF_RenderUTF8_Blended(fill, l.text.c_str(), c));
        if (l.style.outline <= 0) return Texture(std::move(text));
        const SDL_Color o{l.style.outlineColor.r, l.style.outlineColor.g, l.style.outlineColor.b, 255};
        eng::SurfacePtr under(TTF_RenderUTF8_Blended(outline, l.text.c_str(), o));
        // The outlined text is larger by the outline width on every side, so the fill moves 4
        // pixels right and down to sit centred on it.
        SDL_Rect at{static_cast<int>(kLabelOutline), static_cast<int>(kLabelOutline), 0, 0};
        SDL_BlitSurface(text.get(), nullptr, under.get(), &at);
        return Texture(std::move(under));
    }

    eng::SurfacePtr surface_;
    eng::SdlRendererPtr renderer_;
    eng::TexturePtr png_, svg_;
    std::vector<eng::TexturePtr> labels_;
};

void BM_FrameBareSdl(benchmark::State& state) {
    Scene scene;
    BareSdl bare(scene);
    for (auto _ : state) bare.Draw(scene);
    state.SetItemsProcessed(state.iterations() * (kSprites + kLabels));
}
BENCHMARK(BM_FrameBareSdl)->Unit(benchmark::kMicrosecond);

}  // namespace
