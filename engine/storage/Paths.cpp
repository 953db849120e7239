/*
 * Picks the data folder from the environment and creates the folders the game writes to, turning
 * failures into exceptions that carry a readable reason.
 */
#include "engine/storage/Paths.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// An unset, empty or relative variable counts as not set, as the XDG base directory rules say.
std::optional<fs::path> AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    // A folder that already exists sets no error, so Ensure() can run at every start.
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot create folder '" + folder.string() + "': " + error.message());
}

}  // namespace

fs::path Paths::DefaultDataDir() {
    if (const auto xdg = AbsoluteFromEnv("XDG_DATA_HOME")) return *xdg / "brindlewick";
    // With XDG_DATA_HOME=data and HOME=/home/player, the relative first value is skipped and the
    // result is /home/player/.local/share/brindlewick.
    if (const auto home = AbsoluteFromEnv("HOME")) return *home / ".local" / "share" / "brindlewick";
    throw std::runtime_error("cannot find the data folder: neither XDG_DATA_HOME nor HOME holds an absolute path");
}

void Paths::Ensure() const {
    CreateFolder(dataDir_);
    CreateFolder(documentsDir());
}

}  // namespace eng
