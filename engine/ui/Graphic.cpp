#include "engine/ui/Graphic.h"

#include "engine/ui/UiColor.h"
#include "engine/ui/UiProps.h"

namespace eng {

void Graphic::SetAlpha(float a) { color_.a = uicolor::ToByte(a * 255.0f); }

void Graphic::SetTint(Color tint, bool greyed) {
    tint_ = tint;
    greyed_ = greyed;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = greyed_ ? uicolor::Desaturate(color_) : color_;
    return uicolor::ScaleAlpha(uicolor::Multiply(c, tint_), groupAlpha);
}

void Graphic::Load(const nlohmann::json& props) {
    color_ = props::ColorOf(props, "color", color_);
    raycastTarget = props::Bool(props, "raycastTarget", raycastTarget);
}

}  // namespace eng
