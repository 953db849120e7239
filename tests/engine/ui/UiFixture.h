#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiLayout.h"

namespace eng {

using nlohmann::json;

// Remembers every draw call with what it drew where, so tests can read the frame without SDL.
class RecordingRenderer final : public Renderer {
public:
    struct Call {
        std::string kind;  // sprite, radial, rect, rounded, text
        std::string what;  // file or text
        RectF rect;
        Color color;
        float amount = 0;  // radial fill, rounded radius
        RectF source{0, 0, 1, 1};
        float angle = 0;
        Turn turn{};                  // the renderer's turn at the call
        std::optional<RectF> clip{};  // and its clip
        Vec2 textScale{1, 1};
        float textSize = 0;
    };
    std::vector<Call> calls;
    float charWidth = 20;  // text measures this wide per byte
    Turn turn;
    std::optional<RectF> clip;

    void Begin(Color) override {
        calls.clear();
        turn = {};
        clip.reset();
    }
    void End() override {}
    void SetTurn(const Turn& t) override { turn = t; }
    void SetClip(const std::optional<RectF>& c) override { clip = c; }
    void DrawSprite(const std::string& file, RectF dst, const SpriteDraw& how) override {
        Record({"sprite", file, dst, how.tint, 0, how.source, 0});
    }
    void DrawSpriteRadial(const std::string& file, RectF dst, float fill, bool, float start, Color tint) override {
        Record({"radial", file, dst, tint, fill, {0, 0, 1, 1}, start});
    }
    void FillRect(RectF rect, Color color) override { Record({"rect", "", rect, color}); }
    void FillRoundedRect(RectF rect, float radius, Color color) override {
        Record({"rounded", "", rect, color, radius});
    }
    void DrawText(std::string_view utf8, RectF box, const TextStyle& style) override {
        Call c{"text", std::string(utf8), box, style.color};
        c.textScale = style.scale;
        c.textSize = style.size;
        Record(c);
    }
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float) override {
        return {charWidth * static_cast<float>(utf8.size()) * style.scale.x, style.size * style.scale.y};
    }
    void Record(Call c) {
        c.turn = turn;
        c.clip = clip;
        calls.push_back(std::move(c));
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.what);
        return out;
    }
};

// A world with the UI widgets registered, fed by its own input and clock; Frame() runs the phases
// the engine runs each frame.
struct UiFixture : ::testing::Test {
    ComponentRegistry registry;
    Input input;
    Time time;
    UiContext context{&input, &time, [](const std::string& s) { return "content/" + s; }};
    std::unique_ptr<World> world;

    UiFixture() {
        RegisterUiComponents(registry, context);
        world = std::make_unique<World>(registry);
    }

    GameObject* Make(const json& t) { return world->Instantiate(t); }

    void Frame() {
        time.AdvanceFixed(1.0 / 30);
        input.BeginFrame();
        world->StartPending();
        world->UpdateComponents();
        world->LateUpdateComponents();
        world->FlushDestroyed();
        input.EndFrame();
    }

    // A tap: down at `down`, moved to `up`, released there, a frame each.
    void Tap(Vec2 down, Vec2 up) {
        input.Down(0, down);
        Frame();
        input.Move(0, up);
        Frame();
        input.Up(0);
        Frame();
    }
    void Tap(Vec2 at) { Tap(at, at); }
};

// An element template: name, rect {anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot}, components, children.
inline json Element(std::string name, json rect, json components = json::array(), json children = json::array()) {
    return {{"name", std::move(name)},
            {"transform", {{"rect", std::move(rect)}}},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

// A rect of the given size, centred at the anchor point (x, y) given as fractions of the parent.
inline json At(float x, float y, float w, float h) {
    return {{"anchorMin", {x, y}}, {"anchorMax", {x, y}}, {"sizeDelta", {w, h}}};
}

inline json CanvasOf(json children, int order = 0, std::string name = "Canvas") {
    return {{"name", std::move(name)},
            {"components", {{{"type", "Canvas"}, {"sortingOrder", order}}}},
            {"children", std::move(children)}};
}

inline json PlainImage(std::string color = "#FFFFFF") { return {{"type", "Image"}, {"color", std::move(color)}}; }

inline std::ostream& operator<<(std::ostream& os, const RectF& r) {
    return os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

inline void ExpectRectNear(RectF a, RectF b) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, 0.01f) << a << " vs " << b;
    EXPECT_NEAR(a.w, b.w, 0.01f) << a << " vs " << b;
    EXPECT_NEAR(a.h, b.h, 0.01f) << a << " vs " << b;
}

}  // namespace eng
