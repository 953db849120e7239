#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"

// The engine's current frame drawn by the software renderer into "<name>.png", in the folder the
// environment variable keepIn names (to look at afterwards) or else a temporary folder of this test
// process (other suites running at the same time draw pictures of the same names) and removed once
// read back; nullptr when it could not be. The caller frees it.
inline SDL_Surface* DrawPicture(eng::Engine& engine, const char* keepIn, const std::string& name) {
    const char* keep = std::getenv(keepIn);
    std::filesystem::path folder = keep ? std::filesystem::path(keep)
                                        : std::filesystem::path(::testing::TempDir()) / ("brindlewick-pictures-" + std::to_string(getpid()));
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path png = folder / (name + ".png");
    auto renderer = eng::SdlRenderer::CreateSoftware({});
    eng::Display display(engine, *renderer, false);
    display.RequestScreenshot(png);
    display.Draw();
    SDL_Surface* picture = IMG_Load(png.string().c_str());
    if (!keep) {
        std::filesystem::remove(png, ignored);
        std::filesystem::remove(folder, ignored);  // only once it is empty
    }
    return picture;
}
