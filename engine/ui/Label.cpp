#include "engine/ui/Label.h"

#include "engine/render/PropReader.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiColor.h"

namespace eng {

void Label::Draw(Renderer& renderer, const GraphicDraw& at) {
    TextStyle s = style;
    s.color = DrawColor(at.groupAlpha);
    s.scale = at.scale;
    if (text.empty() || s.color.a == 0) return;
    renderer.DrawText(text, at.rect, s);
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

void Label::Load(const nlohmann::json& props) {
    PropReader p(props);
    Graphic::Load(props);
    text = p.String("text", text);
    LoadStyle(props, style);
}

}  // namespace eng
