/*
 * Refuses a screenshot by logging an error with its path and returning false.
 */
#include "engine/render/NullRenderer.h"

#include "engine/log/Log.h"

namespace eng {

bool NullRenderer::SaveScreenshot(const std::filesystem::path& png) {
    log::Error("Cannot save screenshot " + png.string() + ": nothing is drawn without a renderer");
    return false;
}

}  // namespace eng
