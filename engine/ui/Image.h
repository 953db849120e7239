#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct UiContext;

// A sprite, or without one a plain (optionally rounded) panel of its colour. A fill shows part of
// it: Horizontal (origin 0 left, 1 right), Vertical (0 bottom, 1 top) crop the sprite, Radial360
// (origin 0 bottom, 1 right, 2 top, 3 left) sweeps a pie. A plain panel fills horizontally and
// vertically only.
//
// Template properties: {"type": "Image", "sprite": "sprites/ui/coin.svg", "color": "#FFFFFF",
// "radius": 28, "fillMethod": "None|Horizontal|Vertical|Radial360", "fillOrigin": 0,
// "fillAmount": 1, "fillClockwise": true, "raycastTarget": true}.
class Image final : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float radius = 0;  // corner radius of a plain panel, shrinking with the panel's scale

    explicit Image(const UiContext* context = nullptr) : context_(context) {}

    // The file drawn (already resolved); empty draws a plain panel.
    const std::string& spriteFile() const { return spriteFile_; }
    // A content path, resolved through the UI context.
    void SetSprite(const std::string& sprite);

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Makes the rectangle the sprite's pixel size (the renderer does not report image sizes, so
    // the caller gives it).
    void SetNativeSize(Vec2 pixelSize);

    void Draw(Renderer& renderer, const GraphicDraw& at) override;
    void Load(const nlohmann::json& props) override;
    // Reads an entry's properties on its first build only.
    void LoadKept(const std::shared_ptr<const nlohmann::json>& props, std::any& kept) override;

private:
    struct Loaded {
        Graphic::Loaded graphic;
        std::string sprite;
        float radius = 0;
        FillMethod fillMethod = FillMethod::None;
        int fillOrigin = 0;
        float fillAmount = 1;
        bool fillClockwise = true;
    };
    Loaded Read(const nlohmann::json& props) const;
    void Apply(const Loaded& loaded);

    void DrawPlain(Renderer& renderer, const GraphicDraw& at, Color c) const;
    void DrawSpriteFill(Renderer& renderer, RectF rect, Color c) const;

    const UiContext* context_;
    std::string spriteFile_;
    float fillAmount_ = 1;
};

}  // namespace eng
