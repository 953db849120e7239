#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"

// The engine's current frame drawn by the software renderer into "<name>.png", in the folder the
// environment variable keepIn names (to look at afterwards) or else the test's temporary folder,
// and read back; nullptr when it could not be. The caller frees it.
inline SDL_Surface* DrawPicture(eng::Engine& engine, const char* keepIn, const std::string& name) {
    const char* keep = std::getenv(keepIn);
    const std::filesystem::path png = std::filesystem::path(keep ? keep : ::testing::TempDir()) / (name + ".png");
    auto renderer = eng::SdlRenderer::CreateSoftware({});
    eng::Display display(engine, *renderer, false);
    display.RequestScreenshot(png);
    display.Draw();
    return IMG_Load(png.string().c_str());
}
