#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace eng {

// The folders content may be read from: the content folder the game ships with and the folder that
// patched content is written to. Every name that content gives for a file (catalog entries, sprite
// names in templates and clips) is turned into a file here, so a tampered or downloaded catalog
// cannot make the game read anything else on the disk.
class ContentRoots {
public:
    // No folders: names are taken as they are (tests that draw files of their own).
    ContentRoots() = default;
    explicit ContentRoots(const std::filesystem::path& contentDir, const std::filesystem::path& patchedDir = {});

    bool empty() const { return roots_.empty(); }

    // The file a name relative to the content folder stands for, links resolved: the patched
    // folder's copy when it has one, else the content folder's. Throws std::runtime_error saying
    // why (without the name) for an absolute name, a ".." step, or a link that leads out of the
    // folders.
    std::filesystem::path Resolve(std::string_view name) const;
    // The name in each folder that has it, the patched folder first (a folder of the catalog lists
    // the files of both); throws as Resolve does.
    std::vector<std::filesystem::path> ResolveEach(std::string_view name) const;
    // The file, links resolved, when it lies inside one of the folders; else throws as Resolve does.
    std::filesystem::path Admit(const std::filesystem::path& file) const;
    // A name as templates give it: relative to the content folder (Resolve), or the file of a loaded
    // asset, which is absolute (Admit).
    std::filesystem::path Locate(std::string_view name) const;

private:
    std::vector<std::filesystem::path> roots_;  // resolved, the content folder first
};

}  // namespace eng
