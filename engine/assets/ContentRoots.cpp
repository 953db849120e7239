/*
 * Turns the names content gives into files and refuses those that lead out of the folders in
 * roots_. A relative name is first checked for its form, then looked up in the folders from last
 * to first, so a patched copy wins. Admit has the last word: it resolves links and compares the
 * result with the roots. An absolute path given to Locate skips the lookup and goes straight to
 * Admit.
 */
#include "engine/assets/ContentRoots.h"

#include <algorithm>
#include <stdexcept>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Steps at the end of the path that do not exist are accepted, so a missing file still gets a
// location that can be checked.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec) throw std::runtime_error("cannot be resolved: " + ec.message());
    // "dir/" keeps an empty last step, which no file inside it shares.
    return resolved.has_filename() ? resolved : resolved.parent_path();
}

// Compares whole steps, not characters: for the root /game/data, /game/data/a.png is inside and
// /game/database/a.png is not.
bool IsInside(const fs::path& root, const fs::path& file) {
    return std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

fs::path Relative(std::string_view name) {
    const fs::path relative(name);
    if (relative.has_root_path()) throw std::runtime_error("is an absolute path; content names files inside its folder");
    if (std::any_of(relative.begin(), relative.end(), [](const fs::path& step) { return step == ".."; }))
        throw std::runtime_error("steps out of the content folder with \"..\"");
    return relative;
}

}  // namespace

ContentRoots::ContentRoots(const fs::path& contentDir, const fs::path& patchedDir) {
    roots_.push_back(Resolved(contentDir));
    if (!patchedDir.empty()) roots_.push_back(Resolved(patchedDir));
}

std::vector<fs::path> ContentRoots::ResolveEach(std::string_view name) const {
    const fs::path relative = Relative(name);
    if (roots_.empty()) return {relative};
    std::vector<fs::path> found;
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) {
        std::error_code ec;
        if (fs::exists(*root / relative, ec)) found.push_back(Admit(*root / relative));
    }
    return found;
}

fs::path ContentRoots::Resolve(std::string_view name) const {
    // Without folders ResolveEach returns the name itself, so roots_.front() below is reached only
    // when there is a folder.
    std::vector<fs::path> found = ResolveEach(name);
    // A name no folder has stands for the content folder's file, which the reader then misses.
    if (found.empty()) return Admit(roots_.front() / Relative(name));
    return found.front();
}

fs::path ContentRoots::Admit(const fs::path& file) const {
    if (roots_.empty()) return file;
    fs::path resolved = Resolved(file);
    if (std::none_of(roots_.begin(), roots_.end(), [&](const fs::path& root) { return IsInside(root, resolved); }))
        throw std::runtime_error("leads outside the content folder");
    return resolved;
}

fs::path ContentRoots::Locate(std::string_view name) const {
    const fs::path named(name);
    return named.is_absolute() ? Admit(named) : Resolve(name);
}

}  // namespace eng
