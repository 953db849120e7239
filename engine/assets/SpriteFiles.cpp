/*
 * Maps sprite names to files through ContentRoots and remembers each answer, failures included.
 */
#include "engine/assets/SpriteFiles.h"

#include <stdexcept>

#include "engine/log/Log.h"

namespace eng {

const std::string& SpriteFiles::File(const std::string& sprite) {
    // Without folders the caller's own string comes back, so the reference lasts no longer than
    // the argument.
    if (roots_.empty() || sprite.empty()) return sprite;
    if (auto it = files_.find(sprite); it != files_.end()) return it->second;
    std::string file;
    try {
        file = roots_.Locate(sprite).string();
    } catch (const std::exception& e) {
        log::Error("sprite '" + sprite + "' is not drawn: it " + e.what());
    }
    return files_.emplace(sprite, std::move(file)).first->second;
}

}  // namespace eng
