#include "engine/ui/Label.h"

#include "engine/render/Renderer.h"
#include "engine/ui/UiColor.h"
#include "engine/ui/UiProps.h"

namespace eng {

void Label::Draw(Renderer& renderer, RectF rect, float groupAlpha) {
    TextStyle s = style;
    s.color = DrawColor(groupAlpha);
    if (text.empty() || s.color.a == 0) return;
    renderer.DrawText(text, rect, s);
}

void Label::LoadStyle(const nlohmann::json& props, TextStyle& style) {
    style.size = props::Float(props, "size", style.size);
    if (style.size <= 0) throw std::runtime_error("\"size\" must be greater than 0");
    style.outline = props::Float(props, "outline", style.outline);
    style.outlineColor = props::ColorOf(props, "outlineColor", style.outlineColor);
    style.align = static_cast<TextStyle::Align>(props::Choice(props, "align", style.align, {"left", "center", "right"}));
    style.valign =
        static_cast<TextStyle::VAlign>(props::Choice(props, "valign", style.valign, {"top", "middle", "bottom"}));
    style.wrap = props::Bool(props, "wrap", style.wrap);
}

void Label::Load(const nlohmann::json& props) {
    Graphic::Load(props);
    text = props::String(props, "text", text);
    LoadStyle(props, style);
}

}  // namespace eng
