#pragma once

#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetKind.h"

namespace FrameWork {
class ConfigTable;
}

namespace brindlewick {

// brindlewick --check-content: loads the content as the game loads it (the catalog, the asset store,
// ConfigMgr) and checks what the game will ask of it:
// - every table the game reads is listed and loads, with the columns of its record and integers
//   where the record reads integers; every Global key is there in its form;
// - every key that a row or a Global value names has its row (walls, boost items, action links and
//   actions, buffs, missiles, the chapter's stages, the page table);
// - every unit index that the numbers reach has a Unit row;
// - every asset key the tables and the game name can be delivered by the catalog, for the asset
//   kinds the catalog already has a folder for (content that is not there yet is not a fault);
// - no catalog entry and no sprite name of a template or scene leads outside the content folder,
//   every template and scene reads, and no table goes on past the empty line that ends it.
class ContentCheck {
public:
    struct Problem {
        std::string table;
        std::string row;     // empty for a fault of the whole table
        std::string column;  // empty for a fault of the whole row
        std::string fault;
        // "<table> row <row> column <column>: <fault>", without the parts that are empty.
        std::string Line() const;
    };

    explicit ContentCheck(std::filesystem::path contentDir);

    // Needs the process's one engine to be free: it runs its own.
    std::vector<Problem> Run();

    // Prints one line per problem and a summary on out; 0 when clean, 1 otherwise.
    static int Main(const std::filesystem::path& contentDir, std::ostream& out);

private:
    void RunChecks();
    bool Load();
    void CheckTablesPresent();
    void CheckColumns();
    void CheckGlobal();
    void CheckPages();
    void CheckBoostReferences();
    void CheckShop();
    void CheckSignin();
    void CheckAbilities();
    void CheckTiers();
    void CheckActions();
    void CheckCombat();
    void CheckSkills();
    void CheckUnits();
    void CheckAssets();
    // The most the attack is multiplied by on its way to gold: every boost at once, times the
    // largest of the rewards paid as seconds or multiples of attack.
    double LargestRewardFactor();

    void Report(std::string table, std::string row, std::string column, std::string fault);
    // The table, or nullptr when it did not load (already reported as missing).
    const FrameWork::ConfigTable* Table(std::string_view name) const;
    // Reports from/row/column when the table `target` is loaded and has no row `key`.
    void RequireRow(std::string_view from, std::string_view row, std::string_view column, std::string_view target,
                    std::string_view key, std::string_view what);
    void RequireAsset(eng::AssetKind kind, std::string_view key, std::string_view table, std::string_view row,
                      std::string_view column);
    void ReadFolderKinds();
    // Refused catalog entries, and what each listed file holds that the game would not read.
    void CheckCatalogFiles();
    void CheckTableText(const eng::CatalogEntry& entry);
    void CheckObjectFile(const eng::CatalogEntry& entry);

    std::filesystem::path contentDir_;
    std::set<eng::AssetKind> folderKinds_;
    std::vector<Problem> problems_;
};

}  // namespace brindlewick
