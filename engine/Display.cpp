/*
 * Draws one frame back to front, world, then UI, then ads, and saves the queued screenshots before
 * the frame ends.
 */
#include "engine/Display.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/UiRenderer.h"
#include "engine/world/Camera.h"

namespace eng {

Display::Display(Engine& engine, Renderer& renderer, bool continuous)
    : engine_(engine), renderer_(renderer), world_(engine.contentRoots()), continuous_(continuous) {}

void Display::Draw() {
    renderer_.Begin(Color{0, 0, 0, 255});
    // With no main camera the world is skipped, leaving UI and ads on black.
    if (const Camera* camera = Camera::main(engine_.world())) world_.Draw(engine_.world(), renderer_, *camera);
    UiRenderer::Draw(engine_.world(), renderer_);
    engine_.ads().Draw(renderer_);
    // A window's back buffer holds the frame only until it is presented.
    for (const auto& png : screenshots_)
        if (renderer_.SaveScreenshot(png)) log::Info("screenshot " + png.string());
    // Failed saves are dropped too, so none is retried next frame.
    screenshots_.clear();
    renderer_.End();
}

}  // namespace eng
