#include "engine/assets/ContentRoots.h"

#include <algorithm>
#include <stdexcept>

namespace eng {
namespace {

namespace fs = std::filesystem;

fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec) throw std::runtime_error("cannot be resolved: " + ec.message());
    // "dir/" keeps an empty last step, which no file inside it shares.
    return resolved.has_filename() ? resolved : resolved.parent_path();
}

bool IsInside(const fs::path& root, const fs::path& file) {
    return std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

}  // namespace

ContentRoots::ContentRoots(const fs::path& contentDir, const fs::path& patchedDir) {
    roots_.push_back(Resolved(contentDir));
    if (!patchedDir.empty()) roots_.push_back(Resolved(patchedDir));
}

fs::path ContentRoots::Resolve(std::string_view name) const {
    const fs::path relative(name);
    if (relative.has_root_path()) throw std::runtime_error("is an absolute path; content names files inside its folder");
    if (std::any_of(relative.begin(), relative.end(), [](const fs::path& step) { return step == ".."; }))
        throw std::runtime_error("steps out of the content folder with \"..\"");
    if (roots_.empty()) return relative;
    return Admit(roots_.front() / relative);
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
