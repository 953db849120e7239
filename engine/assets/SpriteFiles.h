#pragma once

#include <string>

#include "engine/assets/ContentRoots.h"
#include "engine/core/StringHash.h"

namespace eng {

// Sprite names, as templates and clips give them (relative to the content folder) or as a loaded
// sprite asset gives them (its file), to the files the renderer reads. Each name is looked at once:
// the drawing asks for the same few names every frame. A name that leads outside the content
// folders logs one line naming it and gives "", which draws no sprite.
class SpriteFiles {
public:
    explicit SpriteFiles(ContentRoots roots = {}) : roots_(std::move(roots)) {}

    const std::string& File(const std::string& sprite);

private:
    ContentRoots roots_;
    StringMap<std::string> files_;
};

}  // namespace eng
