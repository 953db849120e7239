/*
 * Keeps a graphic's colour, tint and touch flag, and mixes colour and tint when drawing asks for
 * them. SetRaycastTarget, OnEnable and OnDisable together keep one count on the object while the
 * graphic is both enabled and taking touches.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiColor.h"
#include "engine/render/PropReader.h"

namespace eng {

void Graphic::SetAlpha(float a) { color_.a = uicolor::ToByte(a * 255.0f); }

void Graphic::SetRaycastTarget(bool on) {
    if (raycastTarget_ == on) return;
    raycastTarget_ = on;
    // Before OnEnable only the flag is stored; counting here as well would count the graphic
    // twice.
    if (enableCalled_) gameObject().CountTouchTaker(on);
}

void Graphic::OnEnable() {
    enableCalled_ = true;
    if (raycastTarget_) gameObject().CountTouchTaker(true);
}

void Graphic::OnDisable() {
    enableCalled_ = false;
    if (raycastTarget_) gameObject().CountTouchTaker(false);
}

void Graphic::SetTint(Color tint, bool greyed) {
    tint_ = tint;
    greyed_ = greyed;
}

Color Graphic::DrawColor(float groupAlpha) const {
    // Greying comes before the tint, so a coloured tint still shows.
    Color c = greyed_ ? uicolor::Desaturate(color_) : color_;
    return uicolor::ScaleAlpha(uicolor::Multiply(c, tint_), groupAlpha);
}

void Graphic::Load(const nlohmann::json& props) { Apply(ReadGraphic(props)); }

Graphic::Loaded Graphic::ReadGraphic(const nlohmann::json& props) const {
    PropReader p(props);
    return {p.Colour("color", color_), p.Bool("raycastTarget", raycastTarget_)};
}

void Graphic::Apply(const Loaded& loaded) {
    color_ = loaded.color;
    SetRaycastTarget(loaded.raycastTarget);
}

}  // namespace eng
