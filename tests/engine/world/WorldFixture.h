/*
 * Gives the world tests a ready world, a clock that moves in fixed frames and a renderer that
 * records instead of drawing. Tests create objects, call Step or StepSeconds to run the component
 * lifecycle, then read the components or hand a RecordingRenderer to the code that draws. The
 * clock and random source are shared by the components the registry creates, so a test controls
 * both.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/world/WorldComponents.h"

namespace eng::test {

// Remembers what was drawn, in order.
class RecordingRenderer final : public Renderer {
public:
    struct Sprite {
        std::string file;
        RectF dst;
        SpriteDraw how;
    };
    std::vector<Sprite> sprites;
    // Kept apart from the sprites, so the order between a fill and a sprite is not recorded.
    std::vector<std::pair<RectF, Color>> fills;

    void Begin(Color) override {}
    void End() override {}
    void SetTurn(const Turn&) override {}
    void SetClip(const std::optional<RectF>&) override {}
    void DrawSprite(const std::string& file, RectF dst, const SpriteDraw& how) override {
        sprites.push_back({file, dst, how});
    }
    void DrawSpriteRadial(const std::string&, RectF, float, bool, float, Color) override {}
    void FillRect(RectF rect, Color color) override { fills.emplace_back(rect, color); }
    void FillRoundedRect(RectF, float, Color) override {}
    void DrawText(std::string_view, RectF, const TextStyle&) override {}
    Vec2 MeasureText(std::string_view, const TextStyle&, float) override { return {}; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (auto& s : sprites) out.push_back(s.file);
        return out;
    }
};

// A world whose registry knows the world components, stepped in fixed frames of 1/30 s.
class WorldFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 30.0;

    WorldFixture() { RegisterWorldComponents(registry, time, random); }

    // Runs whole frames of the component lifecycle.
    void Step(int frames = 1) {
        // The clock moves first so that updates see the new frame's time. Pending components start
        // before the updates, and destroyed objects go last, so they last until the frame's end.
        for (int i = 0; i < frames; ++i) {
            time.AdvanceFixed(kFrame);
            world.StartPending();
            world.UpdateComponents();
            world.LateUpdateComponents();
            world.FlushDestroyed();
        }
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could turn 0.1 s into 2 frames
    // instead of 3.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    // Through the registry, so the component carries the time and random sources.
    template <class T>
    T* Add(GameObject* go, std::string_view type) {
        // The cast is unchecked: the type name must be the one registered for T.
        return static_cast<T*>(go->AddComponent(registry.Create(type)));
    }

    Time time;
    Random random{7};
    ComponentRegistry registry;
    // Declared last, so it is destroyed first, while the registry and the sources its components
    // use still exist.
    World world{registry};
};

}  // namespace eng::test
