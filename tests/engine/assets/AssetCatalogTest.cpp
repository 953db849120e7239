/*
 * Loads catalogs from the fixtures and from temporary folders, then checks which entries come out,
 * under which key and kind, in what order and with which resolved file. The failure tests pair
 * each bad catalog with the one log line it must give, read through a log capture. Link and patch
 * tests build their folders on disk first, since a load lists what its folders hold at that
 * moment.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/log/Log.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

// The fixtures folder comes from a macro that the build must define. Expected paths below are
// written relative to it, so the tests do not depend on where the sources lie.
const std::filesystem::path kContent = std::filesystem::path(BRINDLEWICK_FIXTURES_DIR) / "assets";

using KeyAndFile = std::pair<std::string, std::string>;

// Keeps the order of the catalog's entries, so the comparisons check order as well as content. The
// file is cut down to its path below kContent by text alone, without touching the disk.
std::vector<KeyAndFile> OfKind(const AssetCatalog& catalog, AssetKind kind) {
    std::vector<KeyAndFile> out;
    for (const auto& e : catalog.entries())
        if (e.kind == kind) out.emplace_back(e.key, e.file.lexically_relative(kContent).generic_string());
    return out;
}

TEST(AssetCatalogTest, FolderEntriesAddEachMatchingFileUnderItsStemAfterTheListedAssets) {
    AssetCatalog catalog;
    ASSERT_TRUE(catalog.Load(kContent));
    // Ability appears twice because a listed asset and a folder file share the key: the second is
    // added behind the first and neither replaces the other.
    EXPECT_EQ(OfKind(catalog, AssetKind::Text),
              (std::vector<KeyAndFile>{{"Ability", "patches/Ability.csv"},
                                       {"Ability", "tables/Ability.csv"},
                                       {"Stage", "tables/Stage.csv"}}))
        << "readme.txt does not match the folder's extension";
    // One file may also stand under two keys: Coin.json is listed as CoinAlias and found again by
    // its stem Coin. Broken.json is listed too, so a load of the catalog does not parse the
    // templates.
    EXPECT_EQ(OfKind(catalog, AssetKind::Template),
              (std::vector<KeyAndFile>{{"CoinAlias", "templates/Coin.json"},
                                       {"BadComponent", "templates/BadComponent.json"},
                                       {"Broken", "templates/Broken.json"},
                                       {"Coin", "templates/Coin.json"},
                                       {"Hero", "templates/Hero.json"}}));
    EXPECT_EQ(catalog.Find("Ability", AssetKind::Text).size(), 2u);
    // Hero names both a sprite and a template, so a lookup has to match key and kind together.
    EXPECT_TRUE(catalog.Has("Hero", AssetKind::Sprite));
    EXPECT_TRUE(catalog.Has("Hero", AssetKind::Template));
    EXPECT_FALSE(catalog.Has("Hero", AssetKind::Audio));
    EXPECT_FALSE(catalog.Has("readme", AssetKind::Text));
}

TEST(AssetCatalogTest, MissingOrMalformedCatalogLogsOneLineAndKeepsTheEntriesItHad) {
    struct Case {
        const char* dir;
        const char* fault;
    };
    const Case cases[] = {
        {"bad/none", "catalog.json: file not found"},
        {"bad/syntax", "parse error at line 2, column 48"},
        {"bad/kind", "assets[0]: unknown kind 'texture'"},
        {"bad/nokey", "assets[0]: \"key\" must be a string"},
        {"bad/folder", "folders[0]: folder not found"},
    };
    log::SetQuiet(true);
    AssetCatalog catalog;
    ASSERT_TRUE(catalog.Load(kContent));
    const size_t size = catalog.entries().size();
    // The same catalog object goes through all the bad loads in turn, so a load that damaged the
    // entries would also fail the cases after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        log::Capture capture;
        EXPECT_FALSE(catalog.Load(kContent / c.dir));
        // Each log line ends in one newline, so counting newlines counts lines.
        EXPECT_EQ(capture.Count("\n"), 1u) << capture.text();
        EXPECT_TRUE(capture.Contains((kContent / c.dir / "catalog.json").string())) << capture.text();
        EXPECT_TRUE(capture.Contains(c.fault)) << capture.text();
        // The size alone could match by chance after a swap of entries, so a scene known from the
        // first load is looked up as well.
        EXPECT_EQ(catalog.entries().size(), size);
        EXPECT_TRUE(catalog.Has("Main", AssetKind::Scene));
    }
}

// Every way a catalog entry could reach a file outside the content folder; each is left out with
// one line naming it, and the entries beside it still load.
TEST(AssetCatalogTest, EntriesThatLeadOutOfTheContentFolderAreLeftOutAndNamed) {
    struct Case {
        const char* entry;  // one more entry of the catalog
        const char* logged;
    };
    // The asset cases expect index 1 because a good entry is put in front of them below; the
    // folder cases stay at index 0 of their own list. Three kinds of fault are told apart: an
    // absolute path, a path whose dots climb out, and a path that looks local but leads out
    // through a link.
    const Case cases[] = {
        {R"("assets": [{"key": "Evil", "kind": "text", "file": "../../../../etc/passwd"}])",
         "assets[1] 'Evil': file '../../../../etc/passwd' steps out of the content folder"},
        {R"("assets": [{"key": "Evil", "kind": "text", "file": "tables/../../outside.csv"}])",
         "assets[1] 'Evil': file 'tables/../../outside.csv' steps out of the content folder"},
        {R"("assets": [{"key": "Evil", "kind": "text", "file": "/etc/passwd"}])",
         "assets[1] 'Evil': file '/etc/passwd' is an absolute path"},
        {R"("assets": [{"key": "Evil", "kind": "text", "file": "escape/passwd"}])",
         "assets[1] 'Evil': file 'escape/passwd' leads outside the content folder"},
        {R"("assets": [{"key": "Evil", "kind": "text", "file": "link.csv"}])",
         "assets[1] 'Evil': file 'link.csv' leads outside the content folder"},
        {R"("folders": [{"dir": "/etc", "kind": "text"}])", "folders[0]: dir '/etc' is an absolute path"},
        {R"("folders": [{"dir": "..", "kind": "text"}])", "folders[0]: dir '..' steps out of the content folder"},
        {R"("folders": [{"dir": "escape", "kind": "text"}])", "folders[0]: dir 'escape' leads outside the content folder"},
        {R"("folders": [{"dir": "links", "kind": "text"}])", "folders[0]: 'links/Evil.csv' leads outside the content folder"},
    };
    log::SetQuiet(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        TempDir outside;
        // The bait file starts with a marker text, which lets the end of the loop check that its
        // content never shows up in the log.
        std::ofstream(outside / "passwd") << "root:x:0:0:root:/root:/bin/bash\n";
        TempDir content;
        std::filesystem::create_directory(content / "tables");
        std::ofstream(content / "tables" / "Good.csv") << "Id\n1\n";
        // With this link, escape/passwd is relative and has no dots in it, so only following the
        // link shows that it ends outside.
        std::filesystem::create_directory_symlink(outside.path(), content / "escape");
        std::filesystem::create_symlink(outside / "passwd", content / "link.csv");
        std::filesystem::create_directory(content / "links");
        std::filesystem::create_symlink(outside / "passwd", content / "links" / "Evil.csv");
        // This link ends inside the content folder. In the links case it must load without a
        // message, leaving Evil.csv as the only line logged.
        std::filesystem::create_symlink(content / "tables" / "Good.csv", content / "links" / "Inside.csv");
        std::string catalog = c.entry;
        // An asset case gets the good entry inserted right after its opening bracket, which moves
        // Evil from index 0 to 1. A folder case has no assets list, so a whole one is put before
        // it. Either way the catalog holds one good entry beside the bad one.
        if (catalog.starts_with(R"("assets")"))
            catalog.insert(catalog.find('[') + 1, R"({"key": "Good", "kind": "text", "file": "tables/Good.csv"}, )");
        else
            catalog = R"("assets": [{"key": "Good", "kind": "text", "file": "tables/Good.csv"}], )" + catalog;
        std::ofstream(content / "catalog.json") << "{" << catalog << "}";

        AssetCatalog catalogue;
        log::Capture capture;
        // The load as a whole still succeeds: a bad entry is dropped alone, unlike the malformed
        // catalogs above, which fail the load.
        ASSERT_TRUE(catalogue.Load(content.path()));
        EXPECT_TRUE(catalogue.Has("Good", AssetKind::Text));
        EXPECT_FALSE(catalogue.Has("Evil", AssetKind::Text));
        // The escape folder case would add the bait file under its stem, passwd, rather than under
        // Evil, so both keys are checked.
        EXPECT_FALSE(catalogue.Has("passwd", AssetKind::Text));
        EXPECT_EQ(capture.Count("\n"), 1u) << capture.text();
        EXPECT_TRUE(capture.Contains((content / "catalog.json").string() + ": " + c.logged)) << capture.text();
        EXPECT_FALSE(capture.Contains("root:")) << capture.text();
        // The refused list keeps the same message as the log but without the catalog's path in
        // front, hence the match from its first character.
        ASSERT_EQ(catalogue.refused().size(), 1u);
        EXPECT_TRUE(catalogue.refused()[0].starts_with(c.logged)) << catalogue.refused()[0];
    }
}

TEST(AssetCatalogTest, ALinkThatStaysInsideTheContentFolderIsFollowed) {
    TempDir content;
    std::filesystem::create_directories(content / "shared");
    std::ofstream(content / "shared" / "Ability.csv") << "Id\n1\n";
    // The folder that the catalog names is itself a link, to a sibling in the same content folder.
    std::filesystem::create_directory_symlink(content / "shared", content / "tables");
    std::ofstream(content / "catalog.json") << R"({"folders": [{"dir": "tables", "kind": "text", "ext": ".csv"}]})";
    AssetCatalog catalog;
    ASSERT_TRUE(catalog.Load(content.path()));
    auto found = catalog.Find("Ability", AssetKind::Text);
    ASSERT_EQ(found.size(), 1u);
    // The entry holds the resolved path below shared, not the path below tables that the catalog
    // named.
    EXPECT_EQ(found[0].file, std::filesystem::weakly_canonical(content / "shared" / "Ability.csv"));
    EXPECT_TRUE(catalog.refused().empty());
}

TEST(AssetCatalogTest, PatchedFilesStandInForTheShippedOnesOfTheirName) {
    TempDir content, patched;
    auto write = [](const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    // One listed asset and one folder entry, because the two find their patched files differently:
    // the first by its given path, the second by what the folder holds.
    const std::string catalog =
        R"({"assets": [{"key": "Hero", "kind": "sprite", "file": "sprites/hero.svg"}],
            "folders": [{"dir": "tables", "kind": "text", "ext": ".csv"}]})";
    write(content / "catalog.json", catalog);
    write(content / "sprites" / "hero.svg", "<svg/>");
    write(content / "tables" / "Ability.csv", "Id\n1\n");
    write(content / "tables" / "Stage.csv", "Id\n1\n");
    // The patch covers hero.svg and Ability.csv, leaves out Stage.csv and adds Bonus.csv, which
    // gives one case each for replaced, kept and new files.
    write(patched / "sprites" / "hero.svg", "<svg/>");
    write(patched / "tables" / "Ability.csv", "Id\n2\n");
    write(patched / "tables" / "Bonus.csv", "Id\n3\n");
    auto fileOf = [](const AssetCatalog& c, const char* key, AssetKind kind) {
        auto found = c.Find(key, kind);
        // Anything but a single match becomes a path such as "found 2", which equals no real file.
        // A patched file listed beside the shipped one, instead of in its place, therefore fails
        // the test and shows the count.
        return found.size() == 1 ? found[0].file : std::filesystem::path("found " + std::to_string(found.size()));
    };
    // The catalog gives resolved paths, so the expected ones are resolved too; otherwise a
    // temporary folder reached through a link would not compare equal.
    auto in = [](const TempDir& dir, const char* name) { return std::filesystem::weakly_canonical(dir / name); };

    // Loaded without a patched folder, although one exists on disk, to show that patches count
    // only when they are passed in.
    AssetCatalog shipped;
    ASSERT_TRUE(shipped.Load(content.path()));
    EXPECT_EQ(fileOf(shipped, "Ability", AssetKind::Text), in(content, "tables/Ability.csv")) << "no patched folder";

    AssetCatalog catalogWithPatches;
    ASSERT_TRUE(catalogWithPatches.Load(content.path(), patched.path()));
    EXPECT_EQ(fileOf(catalogWithPatches, "Hero", AssetKind::Sprite), in(patched, "sprites/hero.svg"));
    EXPECT_EQ(fileOf(catalogWithPatches, "Ability", AssetKind::Text), in(patched, "tables/Ability.csv"));
    EXPECT_EQ(fileOf(catalogWithPatches, "Stage", AssetKind::Text), in(content, "tables/Stage.csv"));
    EXPECT_EQ(fileOf(catalogWithPatches, "Bonus", AssetKind::Text), in(patched, "tables/Bonus.csv"))
        << "a file the patch adds to a folder is listed";

    // A patched catalog is the one read.
    write(patched / "catalog.json", R"({"assets": [{"key": "Extra", "kind": "text", "file": "tables/Stage.csv"}]})");
    // Loading again into the same object replaces its entries. The patched catalog lists only
    // Extra, so Hero must be gone: the shipped catalog is not merged in.
    ASSERT_TRUE(catalogWithPatches.Load(content.path(), patched.path()));
    EXPECT_TRUE(catalogWithPatches.Has("Extra", AssetKind::Text));
    EXPECT_FALSE(catalogWithPatches.Has("Hero", AssetKind::Sprite));
}

}  // namespace
}  // namespace eng
