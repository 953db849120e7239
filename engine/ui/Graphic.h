#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/RectF.h"

namespace eng {

class Renderer;

// Anything the UI draws: a colour (alpha included) and whether it takes touches. Buttons tint it
// to show their state; the tint multiplies the colour and a disabled button turns it grey.
//
// Template properties: "color": "#RRGGBB[AA]", "raycastTarget": true.
class Graphic : public Component {
public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a / 255.0f; }
    void SetAlpha(float a);

    void SetTint(Color tint, bool greyed);
    // Disabled controls draw in shades of grey.
    bool greyed() const { return greyed_; }
    Color tint() const { return tint_; }
    // The colour to draw with under ancestor groups whose alphas multiply to groupAlpha.
    Color DrawColor(float groupAlpha) const;

    // rect: drawing coordinates (origin top-left).
    virtual void Draw(Renderer& renderer, RectF rect, float groupAlpha) = 0;

    void Load(const nlohmann::json& props) override;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool greyed_ = false;
};

}  // namespace eng
