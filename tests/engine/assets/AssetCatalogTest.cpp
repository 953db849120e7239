#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

const std::filesystem::path kContent = std::filesystem::path(BRINDLEWICK_FIXTURES_DIR) / "assets";

using KeyAndFile = std::pair<std::string, std::string>;

std::vector<KeyAndFile> OfKind(const AssetCatalog& catalog, AssetKind kind) {
    std::vector<KeyAndFile> out;
    for (const auto& e : catalog.entries())
        if (e.kind == kind) out.emplace_back(e.key, e.file.lexically_relative(kContent).generic_string());
    return out;
}

TEST(AssetCatalogTest, FolderEntriesAddEachMatchingFileUnderItsStemAfterTheListedAssets) {
    AssetCatalog catalog;
    ASSERT_TRUE(catalog.Load(kContent));
    EXPECT_EQ(OfKind(catalog, AssetKind::Text),
              (std::vector<KeyAndFile>{{"Ability", "patches/Ability.csv"},
                                       {"Ability", "tables/Ability.csv"},
                                       {"Stage", "tables/Stage.csv"}}))
        << "readme.txt does not match the folder's extension";
    EXPECT_EQ(OfKind(catalog, AssetKind::Template),
              (std::vector<KeyAndFile>{{"CoinAlias", "templates/Coin.json"},
                                       {"BadComponent", "templates/BadComponent.json"},
                                       {"Broken", "templates/Broken.json"},
                                       {"Coin", "templates/Coin.json"},
                                       {"Hero", "templates/Hero.json"}}));
    EXPECT_EQ(catalog.Find("Ability", AssetKind::Text).size(), 2u);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        log::Capture capture;
        EXPECT_FALSE(catalog.Load(kContent / c.dir));
        EXPECT_EQ(capture.Count("\n"), 1u) << capture.text();
        EXPECT_TRUE(capture.Contains((kContent / c.dir / "catalog.json").string())) << capture.text();
        EXPECT_TRUE(capture.Contains(c.fault)) << capture.text();
        EXPECT_EQ(catalog.entries().size(), size);
        EXPECT_TRUE(catalog.Has("Main", AssetKind::Scene));
    }
}

}  // namespace
}  // namespace eng
