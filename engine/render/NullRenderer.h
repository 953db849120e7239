/*
 * Answers the Renderer calls with empty bodies, so code that draws can run unchanged without a
 * screen. No state is kept between calls.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace eng {

// Draws nothing: plain headless runs, where nobody looks at the screen.
class NullRenderer final : public Renderer {
public:
    void Begin(Color) override {}
    void End() override {}
    void SetTurn(const Turn&) override {}
    void SetClip(const std::optional<RectF>&) override {}
    void DrawSprite(const std::string&, RectF, const SpriteDraw&) override {}
    void DrawSpriteRadial(const std::string&, RectF, float, bool, float, Color) override {}
    void FillRect(RectF, Color) override {}
    void FillRoundedRect(RectF, float, Color) override {}
    void DrawText(std::string_view, RectF, const TextStyle&) override {}
    // Gives a default Vec2 whatever the text or style, so a size measured here says nothing about
    // the text.
    Vec2 MeasureText(std::string_view, const TextStyle&, float) override { return {}; }
    bool SaveScreenshot(const std::filesystem::path& png) override;
};

}  // namespace eng
