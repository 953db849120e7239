/*
 * Draws sprites, panels, text and rectangles through an SDL_Renderer, on a window or an offscreen
 * surface. A frame runs from Begin, which resets turn and clip and clears, to End, which presents
 * it. Textured calls fetch an image from the sprite, panel or text cache, set its modulation and
 * copy it with turn_ added; pies and turned rectangles are sent as triangles built in the shared
 * vertices_ and indices_ buffers. Positions stay in reference pixels, and only the sizes asked of
 * the sprite and panel caches are converted to output pixels.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/render/PieFan.h"
#include "engine/render/RasterSize.h"

namespace eng {
namespace {

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

// The modulation stays on the texture, and cached textures are shared between draws, so it has to
// be set before each copy.
void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

// Left/Top, Center/Middle and Right/Bottom are 0, 1 and 2 alike.
float Offset(int align, float room) { return align == 0 ? 0 : align == 1 ? room / 2 : room; }

// The texels of `source` (fractions, clamped to the image) as whole pixels; empty when nothing is left.
SDL_Rect SourcePixels(RectF source, int w, int h) {
    auto px = [](float f, int size) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * static_cast<float>(size))); };
    // Both edges are rounded and the size is their difference, so neighbouring slices meet without
    // a gap: on 10 texels, 0 to 0.25 ends at 3 and 0.25 to 0.5 starts at 3.
    const int x0 = px(source.x, w), y0 = px(source.y, h);
    return {x0, y0, px(source.x + source.w, w) - x0, px(source.y + source.h, h) - y0};
}

// Where the texels land inside dst: the same fractions, mirrored by the flips.
SDL_FRect PartOf(RectF dst, SDL_Rect src, int w, int h, bool flipX, bool flipY) {
    float fx = static_cast<float>(src.x) / static_cast<float>(w), fw = static_cast<float>(src.w) / static_cast<float>(w);
    float fy = static_cast<float>(src.y) / static_cast<float>(h), fh = static_cast<float>(src.h) / static_cast<float>(h);
    // A slice covering the left quarter (fx 0, fw 0.25) lands at 0.75 when flipped, as it would in
    // the whole mirrored image.
    if (flipX) fx = 1 - fx - fw;
    if (flipY) fy = 1 - fy - fh;
    return {dst.x + fx * dst.w, dst.y + fy * dst.h, fw * dst.w, fh * dst.h};
}

SDL_FRect ToSdl(RectF r) { return {r.x, r.y, r.w, r.h}; }

// A copy of a texture into dst, turned by `degrees` about `pivot` (relative to dst).
struct Copy {
    SDL_FRect dst;
    double degrees;
    SDL_FPoint pivot;
};

// The copy once the renderer's turn is added: the pivot moves round the turn's centre and the
// angles add up.
Copy Turned(SDL_FRect dst, float degrees, SDL_FPoint pivot, const Turn& turn) {
    const Vec2 at{dst.x + pivot.x, dst.y + pivot.y};
    const Vec2 moved = turn.Apply(at);
    // SDL turns dst about the pivot itself, so only the pivot's displacement is added to the
    // position. The pivot stays relative to dst and is passed on unchanged.
    return {{dst.x + moved.x - at.x, dst.y + moved.y - at.y, dst.w, dst.h}, degrees + turn.degrees, pivot};
}

// A copy without rotation of its own ends up in the same place whichever pivot is used, so the
// centre will do.
Copy Turned(SDL_FRect dst, const Turn& turn) { return Turned(dst, 0, {dst.w / 2, dst.h / 2}, turn); }

// Text set smaller than this is not seen.
constexpr float kMinTextPixels = 1;

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateSoftware(const Options& options, int outputWidth, int outputHeight) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) throw std::runtime_error(std::string("Cannot make the offscreen frame: ") + SDL_GetError());
    // The software renderer draws into the surface without owning it, so the surface must live
    // longer. Members are destroyed in reverse order, and surface_ is declared before renderer_.
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) throw std::runtime_error(std::string("Cannot make the software renderer: ") + SDL_GetError());
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(surface), std::move(renderer), false, options));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, const Options& options) {
    SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    // Falls back to whatever driver SDL can offer when none is accelerated.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, 0));
    if (!renderer) throw std::runtime_error(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, std::move(renderer), true, options));
}

// The caches take the pointer from the member renderer_, as the parameter is empty after the move.
// They are declared after renderer_, so their textures are destroyed before it.
SdlRenderer::SdlRenderer(SurfacePtr surface, SdlRendererPtr renderer, bool windowed, const Options& options)
    : surface_(std::move(surface)),
      renderer_(std::move(renderer)),
      windowed_(windowed),
      sprites_(renderer_.get()),
      panels_(renderer_.get(), options.panelMasks),
      text_(renderer_.get(), options.fontPath, options.textBlocks) {
    SDL_RenderSetLogicalSize(renderer_.get(), kReferenceWidth, kReferenceHeight);
    // Fills and untextured triangles use this mode; SDL's default would write translucent colours
    // without mixing them.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Begin(Color clear) {
    // SaveScreenshot relies on this flag to know whether a window still holds the frame.
    inFrame_ = true;
    SetTurn({});
    SetClip(std::nullopt);
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_.get());
}

void SdlRenderer::End() {
    SDL_RenderPresent(renderer_.get());
    inFrame_ = false;
}

void SdlRenderer::SetTurn(const Turn& turn) { turn_ = turn; }

// The clip stays upright: turn_ is not applied to it.
void SdlRenderer::SetClip(const std::optional<RectF>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    // Whole pixels covering the rectangle: a row half inside still shows its half.
    const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    // For x 10.4 and width 5 the edges are 10 and 16, so the clip is 6 pixels wide.
    const int x1 = static_cast<int>(std::ceil(clip->x + clip->w)), y1 = static_cast<int>(std::ceil(clip->y + clip->h));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_.get(), &r);
}

// SVGs are rasterised for the output pixels the sprite covers, not its reference size.
SpriteCache::Image SdlRenderer::Sprite(const std::string& file, RectF dst, bool greyscale) {
    float sx = 1, sy = 1;
    // The scale comes from fitting the reference screen to the output: at 0.5, a sprite 540 wide
    // asks for 270 pixels.
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    return sprites_.Get(file, dst.w * sx, dst.h * sy, greyscale);
}

void SdlRenderer::DrawSprite(const std::string& file, RectF dst, const SpriteDraw& how) {
    if (dst.Empty() || how.tint.a == 0) return;
    const SpriteCache::Image image = Sprite(file, dst, how.greyscale);
    if (!image.texture) return;
    const SDL_Rect src = SourcePixels(how.source, image.w, image.h);
    // A source slice can round to no texels at all, and then there is nothing to copy.
    if (src.w <= 0 || src.h <= 0) return;
    const SDL_FRect part = PartOf(dst, src, image.w, image.h, how.flipX, how.flipY);
    // how.pivot is a fraction of the whole dst, while SDL wants a point relative to the part
    // drawn. With dst 100 wide at x 0, pivot 0.5 and only the right half shown, part.x is 50 and
    // the pivot becomes 0, so a cropped sprite turns about the same point as a full one.
    const SDL_FPoint pivot{dst.x + how.pivot.x * dst.w - part.x, dst.y + how.pivot.y * dst.h - part.y};
    const int flip = (how.flipX ? SDL_FLIP_HORIZONTAL : 0) | (how.flipY ? SDL_FLIP_VERTICAL : 0);
    Tint(image.texture, how.tint);
    const Copy c = Turned(part, how.rotation, pivot, turn_);
    SDL_RenderCopyExF(renderer_.get(), image.texture, &src, &c.dst, c.degrees, &c.pivot, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawSpriteRadial(const std::string& file, RectF dst, float fillAmount, bool clockwise,
                                   float startAngleDeg, Color tint) {
    if (dst.Empty() || fillAmount <= 0 || tint.a == 0) return;
    const SpriteCache::Image image = Sprite(file, dst, false);
    if (!image.texture) return;
    // Amounts above 1 draw one full turn, and the sign carries the direction: 0.25
    // counter-clockwise is -90.
    const float sweep = std::min(fillAmount, 1.f) * 360 * (clockwise ? 1 : -1);
    DrawFan(PieFan(dst, startAngleDeg, sweep), dst, image.texture, tint);
}

void SdlRenderer::DrawFan(const std::vector<Vec2>& fan, RectF textureRect, SDL_Texture* texture, Color tint) {
    // Clearing keeps the capacity, so later shapes can reuse the memory.
    vertices_.clear();
    indices_.clear();
    // SDL refuses the whole shape if rounding puts a coordinate a hair outside 0..1.
    auto uv = [](float offset, float size) { return std::clamp(offset / size, 0.f, 1.f); };
    for (Vec2 p : fan) {
        const Vec2 at = turn_.Apply(p);
        // Texture coordinates come from the unturned point and the position from the turned one,
        // so the image turns along with the shape.
        vertices_.push_back({{at.x, at.y}, ToSdl(tint), {uv(p.x - textureRect.x, textureRect.w), uv(p.y - textureRect.y, textureRect.h)}});
    }
    // Every triangle starts at the first point: five points give (0,1,2), (0,2,3) and (0,3,4).
    // Fewer than three points give none.
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_.get(), texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SdlRenderer::FillRect(RectF rect, Color color) {
    if (rect.Empty() || color.a == 0) return;
    if (turn_.degrees != 0) return FillTurnedRect(rect, color);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_.get(), &r);
}

// SDL fills only upright rectangles; a turned one is two triangles.
void SdlRenderer::FillTurnedRect(RectF rect, Color color) {
    vertices_.clear();
    for (Vec2 corner : {Vec2{rect.x, rect.y}, Vec2{rect.x + rect.w, rect.y}, Vec2{rect.x + rect.w, rect.y + rect.h},
                        Vec2{rect.x, rect.y + rect.h}}) {
        const Vec2 at = turn_.Apply(corner);
        vertices_.push_back({{at.x, at.y}, ToSdl(color), {0, 0}});
    }
    // The corners run round the rectangle from its top left, so the two triangles share the
    // diagonal from 0 to 2.
    indices_.assign({0, 1, 2, 0, 2, 3});
    SDL_RenderGeometry(renderer_.get(), nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SdlRenderer::FillRoundedRect(RectF rect, float radius, Color color) {
    if (radius <= 0) return FillRect(rect, color);
    if (rect.Empty() || color.a == 0) return;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    // The smaller scale is used for the radius, so corners stay round if the axes differ.
    const RoundedRectCache::Mask mask = panels_.Get(rect.w * sx, rect.h * sy, radius * std::min(sx, sy));
    if (!mask.texture) return;
    Tint(mask.texture, color);
    const Copy c = Turned(ToSdl(rect), turn_);
    SDL_RenderCopyExF(renderer_.get(), mask.texture, nullptr, &c.dst, c.degrees, &c.pivot, SDL_FLIP_NONE);
}

void SdlRenderer::DrawText(std::string_view utf8, RectF box, const TextStyle& style) {
    const Vec2 scale = style.scale;
    // A zero scale is caught here as well, before the division by scale.x below.
    if (style.color.a == 0 || style.size * std::min(scale.x, scale.y) < kMinTextPixels) return;
    // The larger axis decides, so neither is stretched beyond the raster. Scale 1.3 sets the text
    // at 1.375, and a block 275 wide is then drawn 260 wide.
    const float raster = TextRasterScale(std::max(scale.x, scale.y));
    TextStyle set = style;
    set.size *= raster;
    set.outline *= raster;
    // The box is in drawn units, so the wrap width is taken back to rest size and then to raster
    // size: 260 at scale 1.3 becomes 275. Both steps are needed for lines to break where the box
    // ends.
    const TextCache::Block block = text_.Get(utf8, set, style.wrap ? static_cast<int>(box.w / scale.x * raster) : 0);
    if (!block.texture) return;
    const float w = static_cast<float>(block.w) * scale.x / raster, h = static_cast<float>(block.h) * scale.y / raster;
    // Text larger than its box gives negative room, so centred text sticks out equally on both
    // sides.
    const SDL_FRect r{box.x + Offset(style.align, box.w - w), box.y + Offset(style.valign, box.h - h), w, h};
    // Only alpha is applied at copy time; the colour channels of the block are left as the cache
    // made them.
    SDL_SetTextureAlphaMod(block.texture, style.color.a);
    const Copy c = Turned(r, turn_);
    SDL_RenderCopyExF(renderer_.get(), block.texture, nullptr, &c.dst, c.degrees, &c.pivot, SDL_FLIP_NONE);
}

// Measured as set at rest and scaled, so a label's layout does not shift as its panel grows.
Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    const Vec2 scale = style.scale;
    if (scale.x <= 0 || scale.y <= 0) return {};
    // A wrap width of 300 at scale 1.5 is measured as 200, and the result is scaled back up.
    const Vec2 rest = text_.Measure(utf8, style, style.wrap ? static_cast<int>(wrapWidth / scale.x) : 0);
    return {rest.x * scale.x, rest.y * scale.y};
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& png) {
    // A software frame stays in its surface after End, so only windows are refused here.
    if (windowed_ && !inFrame_) {
        log::Error("Cannot save screenshot " + png.string() + ": a window's frame is gone once shown; take it before End()");
        return false;
    }
    SurfacePtr frame = ReadFrame();
    if (!frame || IMG_SavePNG(frame.get(), png.c_str()) != 0) {
        log::Error("Cannot save screenshot " + png.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// The whole output; on a window, letterbox bars stay black.
SurfacePtr SdlRenderer::ReadFrame() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) return nullptr;
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    if (!frame) return nullptr;
    // The read fills only pixels inside the viewport, so the bars keep this black.
    SDL_FillRect(frame.get(), nullptr, 0);
    const SDL_Rect all{0, 0, w, h};
    // The format and pitch have to be those of the surface, as SDL writes straight into its
    // pixels.
    if (SDL_RenderReadPixels(renderer_.get(), &all, SDL_PIXELFORMAT_RGB888, frame->pixels, frame->pitch) != 0) return nullptr;
    return frame;
}

}  // namespace eng
