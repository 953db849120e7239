#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RectF.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Turn.h"

namespace eng {

// The drawing surface the UI and the world draw on, in reference pixels of the 1080x1920 portrait
// screen (origin top-left); the backend scales to whatever it draws on. A sprite or font that
// cannot be read is reported once and then draws nothing.
class Renderer {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    virtual ~Renderer() = default;

    // Begin starts upright and unclipped.
    virtual void Begin(Color clear) = 0;
    virtual void End() = 0;

    // Everything drawn from now on is turned (on top of a sprite's own rotation), until the next
    // call; Turn{} draws upright again.
    virtual void SetTurn(const Turn& turn) = 0;
    // Everything drawn from now on is cut to the rectangle, until the next call; nullopt draws
    // everywhere.
    virtual void SetClip(const std::optional<RectF>& clip) = 0;

    // file: a PNG or SVG path.
    virtual void DrawSprite(const std::string& file, RectF dst, const SpriteDraw& how) = 0;
    // A pie of the image from startAngleDeg (0 = up, growing clockwise on screen), swept clockwise or
    // counter-clockwise over fillAmount of the full turn.
    virtual void DrawSpriteRadial(const std::string& file, RectF dst, float fillAmount, bool clockwise,
                                  float startAngleDeg, Color tint) = 0;
    virtual void FillRect(RectF rect, Color color) = 0;
    virtual void FillRoundedRect(RectF rect, float radius, Color color) = 0;

    // box: where the text lies as drawn, style.scale included.
    virtual void DrawText(std::string_view utf8, RectF box, const TextStyle& style) = 0;
    // The size the text takes as drawn, outline and style.scale included; wrapWidth (as drawn)
    // applies when style.wrap is set.
    virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) = 0;

    // Writes the frame as drawn to a PNG; false (and a log line) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& png) = 0;
};

}  // namespace eng
