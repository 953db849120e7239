#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RectF.h"

namespace eng {

class Renderer;

// Where a graphic is drawn this frame. A tilted element's graphics are drawn with the renderer
// turned about its pivot, so the rectangle is the element's upright one.
struct GraphicDraw {
    RectF rect;              // drawing coordinates (origin top-left), its scale included
    Vec2 scale{1, 1};        // the element's scale times its ancestors' (sizes, not mirroring)
    float groupAlpha = 1;    // the alphas of the CanvasGroups above it, multiplied
};

// Anything the UI draws: a colour (alpha included) and whether it takes touches. Buttons tint it
// to show their state; the tint multiplies the colour and a disabled button turns it grey.
//
// Template properties: "color": "#RRGGBB[AA]", "raycastTarget": true.
class Graphic : public Component {
public:
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);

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

    virtual void Draw(Renderer& renderer, const GraphicDraw& at) = 0;

    void Load(const nlohmann::json& props) override;
    // Count the graphic on its object while it takes touches (final: a class that needs these
    // must keep the count).
    void OnEnable() final;
    void OnDisable() final;

protected:
    // What a template entry sets of any graphic; properties it leaves out keep the current values.
    struct Loaded {
        Color color;
        bool raycastTarget = true;
    };
    Loaded ReadGraphic(const nlohmann::json& props) const;
    void Apply(const Loaded& loaded);

private:
    bool raycastTarget_ = true;
    bool enableCalled_ = false;  // between OnEnable and OnDisable
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool greyed_ = false;
};

}  // namespace eng
