/*
 * Draws either a flat panel or a sprite, cut down by the fill settings. Draw chooses by whether a
 * sprite file is set, and both ways take their straight fills from LinearCrop, so a bar covers the
 * same area with or without a sprite. Loading first reads an entry into a Loaded and then applies
 * it, so an entry that fails to read leaves the image as it was.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiLayout.h"
#include "engine/render/PropReader.h"

namespace eng {
namespace {

// The part of rect (and of the image, as fractions) a linear fill keeps.
struct Crop {
    RectF dst;
    RectF source;
};

// The rectangle and the source shrink together, so the sprite is cut and not squeezed. For x 100,
// width 200 and amount 0.25, origin 0 keeps 100 to 150 with source 0 to 0.25; origin 1 keeps 250
// to 300 with source 0.75 to 1.
Crop LinearCrop(RectF r, Image::FillMethod method, int origin, float amount) {
    if (method == Image::FillMethod::Horizontal) {
        float w = r.w * amount;
        if (origin == 1) return {{r.x + r.w - w, r.y, w, r.h}, {1 - amount, 0, amount, 1}};
        return {{r.x, r.y, w, r.h}, {0, 0, amount, 1}};
    }
    float h = r.h * amount;
    if (origin == 1) return {{r.x, r.y, r.w, h}, {0, 0, 1, amount}};
    // Y runs down from the top, so filling from the bottom moves the rectangle: y 0, height 100
    // and amount 0.25 give y 75, height 25.
    return {{r.x, r.y + r.h - h, r.w, h}, {0, 1 - amount, 1, amount}};
}

// Radial origins bottom, right, top, left as angles from up, clockwise.
float RadialStart(int origin) {
    static constexpr float kAngles[] = {180, 90, 0, 270};
    // fillOrigin is a public field that code can set to anything; the clamp keeps the index inside
    // the table.
    return kAngles[std::clamp(origin, 0, 3)];
}

}  // namespace

void Image::SetSprite(const std::string& sprite) {
    // An empty path is never resolved, because it selects the plain panel; without a context the
    // path is used as given.
    spriteFile_ = sprite.empty() || !context_ ? sprite : context_->Resolve(sprite);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize(Vec2 pixelSize) { UiLayout::SetSize(transform(), pixelSize); }

void Image::Draw(Renderer& renderer, const GraphicDraw& at) {
    Color c = DrawColor(at.groupAlpha);
    // The amount counts only with a fill method: under None, an amount of 0 still draws the whole
    // image.
    if (c.a == 0 || (fillMethod != FillMethod::None && fillAmount_ <= 0)) return;
    if (spriteFile_.empty())
        DrawPlain(renderer, at, c);
    else
        DrawSpriteFill(renderer, at.rect, c);
}

void Image::DrawPlain(Renderer& renderer, const GraphicDraw& at, Color c) const {
    // Radial360 has no plain form, so such a panel is drawn whole.
    bool linear = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
    RectF r = linear ? LinearCrop(at.rect, fillMethod, fillOrigin, fillAmount_).dst : at.rect;
    // The corners shrink with the panel, so a panel popping in keeps its shape.
    float corner = std::min({radius * std::min(at.scale.x, at.scale.y), r.w / 2, r.h / 2});
    if (corner > 0)
        renderer.FillRoundedRect(r, corner, c);
    else
        renderer.FillRect(r, c);
}

void Image::DrawSpriteFill(Renderer& renderer, RectF rect, Color c) const {
    SpriteDraw how;
    how.tint = c;
    how.greyscale = greyed();
    switch (fillMethod) {
        case FillMethod::None:
            renderer.DrawSprite(spriteFile_, rect, how);
            return;
        case FillMethod::Radial360:
            renderer.DrawSpriteRadial(spriteFile_, rect, fillAmount_, fillClockwise, RadialStart(fillOrigin), c);
            return;
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            Crop crop = LinearCrop(rect, fillMethod, fillOrigin, fillAmount_);
            how.source = crop.source;
            renderer.DrawSprite(spriteFile_, crop.dst, how);
            return;
        }
    }
}

void Image::Load(const nlohmann::json& props) { Apply(Read(props)); }

void Image::LoadKept(const std::shared_ptr<const nlohmann::json>& props, std::any& kept) {
    Apply(Kept<Loaded>(kept, [&] { return Read(*props); }));
}

Image::Loaded Image::Read(const nlohmann::json& props) const {
    PropReader p(props);
    Loaded l;
    l.graphic = ReadGraphic(props);
    // Leaving out the sprite or the fill method resets it, while the other properties fall back to
    // the image's current values.
    l.sprite = p.String("sprite", "");
    l.radius = p.Float("radius", radius);
    l.fillMethod = static_cast<FillMethod>(p.Choice("fillMethod", 0, {"None", "Horizontal", "Vertical", "Radial360"}));
    int maxOrigin = l.fillMethod == FillMethod::Radial360 ? 3 : 1;
    l.fillOrigin = p.Int("fillOrigin", fillOrigin);
    // An origin carried over from the image is checked too: a current 3 fails if the entry
    // switches to Horizontal without giving its own.
    if (l.fillOrigin < 0 || l.fillOrigin > maxOrigin)
        throw std::runtime_error("\"fillOrigin\" must lie between 0 and " + std::to_string(maxOrigin));
    l.fillAmount = p.FloatIn("fillAmount", fillAmount_, 0, 1);
    l.fillClockwise = p.Bool("fillClockwise", fillClockwise);
    return l;
}

void Image::Apply(const Loaded& loaded) {
    Graphic::Apply(loaded.graphic);
    SetSprite(loaded.sprite);
    radius = loaded.radius;
    fillMethod = loaded.fillMethod;
    fillOrigin = loaded.fillOrigin;
    fillAmount_ = loaded.fillAmount;
    fillClockwise = loaded.fillClockwise;
}

}  // namespace eng
