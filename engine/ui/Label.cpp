/*
 * Draws text in the graphic's colour, shrinking a line too wide for its box when fit is on. The
 * shrinking is worked out at each draw on a copy of the style, so a shorter text goes back to full
 * size by itself.
 */
#include "engine/ui/Label.h"

#include "engine/render/PropReader.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiColor.h"

namespace eng {

void Label::Draw(Renderer& renderer, const GraphicDraw& at) {
    const Color color = DrawColor(at.groupAlpha);
    if (text.empty() || color.a == 0) return;
    TextStyle s = DrawnStyle(renderer, at.rect, at.scale);
    s.color = color;
    renderer.DrawText(text, at.rect, s);
}

TextStyle Label::DrawnStyle(Renderer& renderer, RectF box, Vec2 scale) const {
    TextStyle s = style;
    s.scale = scale;
    if (!fit || s.wrap || text.empty()) return s;
    // Measured with the scale set, because the box is in drawing coordinates that already include
    // it.
    const float wide = renderer.MeasureText(text, s, 0).x;
    // The test for zero width also guards the division below.
    if (wide <= box.w || wide <= 0) return s;
    // A line measuring 400 in a box of 300 gives 0.75, so size 44 becomes 33 and outline 4 becomes
    // 3.
    const float shrink = box.w / wide;
    s.size *= shrink;
    s.outline *= shrink;
    return s;
}

void Label::LoadStyle(const nlohmann::json& props, TextStyle& style) {
    PropReader p(props);
    style.size = p.Float("size", style.size);
    if (style.size <= 0) throw std::runtime_error("\"size\" must be greater than 0");
    style.outline = p.Float("outline", style.outline);
    style.outlineColor = p.Colour("outlineColor", style.outlineColor);
    style.align = static_cast<TextStyle::Align>(p.Choice("align", style.align, {"left", "center", "right"}));
    style.valign =
        static_cast<TextStyle::VAlign>(p.Choice("valign", style.valign, {"top", "middle", "bottom"}));
    style.wrap = p.Bool("wrap", style.wrap);
}

void Label::Load(const nlohmann::json& props) { Apply(Read(props)); }

void Label::LoadKept(const std::shared_ptr<const nlohmann::json>& props, std::any& kept) {
    Apply(Kept<Loaded>(kept, [&] { return Read(*props); }));
}

Label::Loaded Label::Read(const nlohmann::json& props) const {
    PropReader p(props);
    // The current style is copied in first, so LoadStyle changes only what the entry names.
    Loaded l{ReadGraphic(props), p.String("text", text), p.Bool("fit", fit), style};
    LoadStyle(props, l.style);
    return l;
}

void Label::Apply(const Loaded& loaded) {
    Graphic::Apply(loaded.graphic);
    text = loaded.text;
    fit = loaded.fit;
    style = loaded.style;
}

}  // namespace eng
