#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/core/StringHash.h"

namespace eng {

struct CatalogEntry {
    std::string key;
    AssetKind kind;
    std::filesystem::path file;  // inside the content folder, links resolved
};

// Asset key -> kind and file, read from <contentDir>/catalog.json:
//   {"assets":  [{"key": "Main", "kind": "scene", "file": "scenes/Main.json"}, ...],
//    "folders": [{"dir": "tables", "kind": "text", "ext": ".csv"}, ...]}
// A folder entry adds each file of that folder (not its subfolders; "ext" optional, dot files
// skipped) under its file stem, in name order. Entries keep the order "assets" then "folders".
// One key may name several assets of a kind; all of them are kept. An entry whose file or folder
// lies outside the content folder (an absolute name, a ".." step, a link that leads out) is left
// out with one logged line naming it.
class AssetCatalog {
public:
    // Replaces the entries. On a missing or malformed catalog logs one line naming the file and the
    // fault, keeps the entries it had and returns false. With a patched folder, its files stand in
    // for the content folder's files of the same name (the catalog itself too), and its files in a
    // catalog folder are listed with the content folder's.
    bool Load(const std::filesystem::path& contentDir, const std::filesystem::path& patchedDir = {});

    bool Has(std::string_view key, AssetKind kind) const;
    // Every asset of that kind under key, in catalog order (copies: a load may replace the catalog
    // while its callbacks run).
    std::vector<CatalogEntry> Find(std::string_view key, AssetKind kind) const;
    const std::vector<CatalogEntry>& entries() const { return entries_; }
    // The entries the last successful Load left out, each "<where> ...: <why>".
    const std::vector<std::string>& refused() const { return refused_; }

private:
    std::vector<CatalogEntry> entries_;
    StringMap<std::vector<size_t>> byKey_;
    std::vector<std::string> refused_;
};

}  // namespace eng
