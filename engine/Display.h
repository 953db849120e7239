#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/world/WorldRenderer.h"

namespace eng {

class Engine;

// Draws each frame onto a renderer: the world through the main camera, the UI canvases on top,
// and an ad on screen over everything. Screenshots are taken from the frame as drawn.
class Display {
public:
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // continuous: draw every frame (a window). Otherwise only frames that a screenshot waits for are
    // drawn, since a software frame costs far more than a headless game frame.
    Display(Engine& engine, Renderer& renderer, bool continuous);

    // The engine's frame hook.
    void Frame() {
        if (continuous_ || !screenshots_.empty()) Draw();
    }
    // Draws the current state once.
    void Draw();
    // Saves a PNG of the next frame drawn.
    void RequestScreenshot(std::filesystem::path png) { screenshots_.push_back(std::move(png)); }
    Renderer& renderer() { return renderer_; }

private:
    Engine& engine_;
    Renderer& renderer_;
    WorldRenderer world_;
    bool continuous_;
    std::vector<std::filesystem::path> screenshots_;
};

}  // namespace eng
