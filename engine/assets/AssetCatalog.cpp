/*
 * Turns catalog.json into a flat list of entries plus an index from key to positions in that list.
 * Reading goes section by section into a local Read, and Load moves it into the members only when
 * the whole read has succeeded. Two kinds of trouble are kept apart: a malformed catalog throws
 * and ends the read, while a path the content roots reject only drops that entry and adds a line
 * to refused.
 */
#include "engine/assets/AssetCatalog.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/ContentFile.h"
#include "engine/assets/ContentRoots.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// where names the entry in the message, as in: assets[2]: "file" must be a string.
std::string String(const json& entry, const char* name, const std::string& where) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_string()) throw std::runtime_error(where + ": \"" + name + "\" must be a string");
    return it->get<std::string>();
}

std::string NonEmptyString(const json& entry, const char* name, const std::string& where) {
    auto s = String(entry, name, where);
    if (s.empty()) throw std::runtime_error(where + ": \"" + name + "\" is empty");
    return s;
}

AssetKind Kind(const json& entry, const std::string& where) {
    auto name = NonEmptyString(entry, "kind", where);
    auto kind = ParseAssetKind(name);
    if (!kind) throw std::runtime_error(where + ": unknown kind '" + name + "'");
    return *kind;
}

// A section that is absent counts as empty, but one of the wrong type is a fault. The empty array
// is static because the function returns a reference.
const json& Section(const json& root, const char* name) {
    static const json kNone = json::array();
    auto it = root.find(name);
    if (it == root.end()) return kNone;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + name + "\" must be an array");
    return *it;
}

std::string Where(const char* section, size_t i) { return std::string(section) + "[" + std::to_string(i) + "]"; }

// What one read of the catalog gives: the entries, and those left out for naming a file outside
// the content folder.
struct Read {
    std::vector<CatalogEntry> entries;
    std::vector<std::string> refused;
};

void AddAssets(const json& root, const ContentRoots& roots, Read& out) {
    const json& assets = Section(root, "assets");
    for (size_t i = 0; i < assets.size(); ++i) {
        std::string where = Where("assets", i);
        if (!assets[i].is_object()) throw std::runtime_error(where + " must be an object");
        std::string key = NonEmptyString(assets[i], "key", where);
        AssetKind kind = Kind(assets[i], where);
        std::string file = NonEmptyString(assets[i], "file", where);
        // Only the path lookup is caught here. The field checks above stay outside the try, so
        // their faults end the whole load.
        try {
            out.entries.push_back({key, kind, roots.Resolve(file)});
        } catch (const std::runtime_error& e) {
            out.refused.push_back(where + " '" + key + "': file '" + file + "' " + e.what());
        }
    }
}

void AddFolder(const json& folder, const ContentRoots& roots, const std::string& where, Read& out) {
    if (!folder.is_object()) throw std::runtime_error(where + " must be an object");
    std::string dirName = NonEmptyString(folder, "dir", where);
    AssetKind kind = Kind(folder, where);
    // ext is compared with path::extension(), which includes the dot: ".csv" matches items.csv,
    // "csv" matches nothing. The comparison is case-sensitive.
    std::string ext = folder.contains("ext") ? String(folder, "ext", where) : "";
    std::vector<fs::path> dirs;
    try {
        dirs = roots.ResolveEach(dirName);
        // With no folder found, the plain lookup supplies one path, so the loop below has
        // something to test and does not silently list nothing.
        if (dirs.empty()) dirs.push_back(roots.Resolve(dirName));
    } catch (const std::runtime_error& e) {
        out.refused.push_back(where + ": dir '" + dirName + "' " + e.what());
        return;
    }
    // By file name: a patched file stands in for the shipped one of that name.
    std::map<std::string, fs::path> byName;
    for (const fs::path& dir : dirs) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) throw std::runtime_error(where + ": folder not found: " + dir.string());
        for (const auto& item : fs::directory_iterator(dir)) {
            const fs::path& p = item.path();
            if (!item.is_regular_file() || p.filename().string().starts_with('.')) continue;
            // emplace never overwrites, so for a name present in two folders the earlier folder in
            // dirs wins. The patched folder therefore has to come first in that list.
            if (ext.empty() || p.extension() == ext) byName.emplace(p.filename().string(), p);
        }
    }
    // The map walks in name order, which makes the entry order independent of the directory
    // iteration. Since the key is the stem, items.csv and items.json both become entries under
    // "items".
    for (auto& [fileName, p] : byName) {
        // A link in the folder may point anywhere.
        try {
            out.entries.push_back({p.stem().string(), kind, roots.Admit(p)});
        } catch (const std::runtime_error& e) {
            out.refused.push_back(where + ": '" + (fs::path(dirName) / p.filename()).generic_string() + "' " + e.what());
        }
    }
}

void AddFolders(const json& root, const ContentRoots& roots, Read& out) {
    const json& folders = Section(root, "folders");
    for (size_t i = 0; i < folders.size(); ++i) AddFolder(folders[i], roots, Where("folders", i), out);
}

Read ReadCatalog(const ContentRoots& roots, const fs::path& file) {
    json root = ReadContentJson(file);
    if (!root.is_object()) throw std::runtime_error("the catalog must be a JSON object");
    Read read;
    AddAssets(root, roots, read);
    AddFolders(root, roots, read);
    return read;
}

}  // namespace

// Everything that can reject the catalog happens inside the try, before any member changes, so a
// false return leaves the old entries, index and refusals in place.
bool AssetCatalog::Load(const std::filesystem::path& contentDir, const std::filesystem::path& patchedDir) {
    // Set before the try so that the log line has a file to name even when building the roots or
    // resolving the catalog throws.
    fs::path file = contentDir / "catalog.json";
    Read read;
    try {
        const ContentRoots roots(contentDir, patchedDir);
        file = roots.Resolve("catalog.json");
        read = ReadCatalog(roots, file);
    } catch (const std::exception& e) {
        log::Error(file.string() + ": " + e.what());
        return false;
    }
    for (const std::string& refusal : read.refused) log::Error(file.string() + ": " + refusal);
    entries_ = std::move(read.entries);
    refused_ = std::move(read.refused);
    byKey_.clear();
    // The index holds positions in entries_, so it must be rebuilt whenever that vector is
    // replaced. Positions are added in ascending order, which is what lets Find return catalog
    // order.
    for (size_t i = 0; i < entries_.size(); ++i) byKey_[entries_[i].key].push_back(i);
    return true;
}

// A known key is not enough: if "Main" is listed only as a scene, asking for it as text gives
// false.
bool AssetCatalog::Has(std::string_view key, AssetKind kind) const {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](size_t i) { return entries_[i].kind == kind; });
}

std::vector<CatalogEntry> AssetCatalog::Find(std::string_view key, AssetKind kind) const {
    std::vector<CatalogEntry> found;
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return found;
    for (size_t i : it->second)
        if (entries_[i].kind == kind) found.push_back(entries_[i]);
    return found;
}

}  // namespace eng
