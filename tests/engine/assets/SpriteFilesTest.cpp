/*
 * Checks how sprite names become file paths: names that lead into the content or documents folder
 * give their canonical path, the others an empty string and one log line. A table of cases runs
 * against a single SpriteFiles built on two temporary folders, with a third for files outside
 * both. Built without roots, the same class hands a name back unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/SpriteFiles.h"
#include "engine/log/Log.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

TEST(SpriteFilesTest, NamesInsideTheContentFoldersGiveTheirFileAndOthersNothing) {
    TempDir content, documents, outside;
    std::filesystem::create_directory(content / "sprites");
    std::ofstream(content / "sprites" / "hero.svg") << "<svg/>";
    std::ofstream(documents / "patched.svg") << "<svg/>";
    std::ofstream(outside / "secret.svg") << "<svg/>";
    // The link sits inside the content folder but its target does not, so looking at the name
    // alone would let it through.
    std::filesystem::create_symlink(outside / "secret.svg", content / "sprites" / "link.svg");
    const std::string hero = std::filesystem::weakly_canonical(content / "sprites" / "hero.svg").string();
    const std::string patched = std::filesystem::weakly_canonical(documents / "patched.svg").string();
    struct Case {
        std::string sprite, file, logged;
    };
    // An empty file means a refusal, an empty logged means silence. The missing sprite still gets
    // its path: whether a file exists is not part of the check.
    const Case cases[] = {
        {"sprites/hero.svg", hero, ""},
        {hero, hero, ""},  // a loaded sprite asset's file
        {patched, patched, ""},
        {"sprites/missing.svg", std::filesystem::weakly_canonical(content / "sprites").string() + "/missing.svg", ""},
        {"../../../../etc/passwd", "", "sprite '../../../../etc/passwd' is not drawn: it steps out of the content folder"},
        {"/etc/passwd", "", "sprite '/etc/passwd' is not drawn: it leads outside the content folder"},
        {(outside / "secret.svg").string(), "", "is not drawn: it leads outside the content folder"},
        {"sprites/link.svg", "", "sprite 'sprites/link.svg' is not drawn: it leads outside the content folder"},
    };
    log::SetQuiet(true);
    SpriteFiles files(ContentRoots(content.path(), documents.path()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        // Made afresh for each case, so the count below covers just these two calls.
        log::Capture capture;
        // Twice: a name is looked at, and a refusal logged, once.
        EXPECT_EQ(files.File(c.sprite), c.file);
        EXPECT_EQ(files.File(c.sprite), c.file);
        EXPECT_EQ(capture.Count("\n"), c.logged.empty() ? 0u : 1u) << capture.text();
        EXPECT_TRUE(capture.Contains(c.logged)) << capture.text();
    }
}

TEST(SpriteFilesTest, WithoutAContentFolderNamesAreTheirOwnFiles) {
    SpriteFiles files;
    EXPECT_EQ(files.File("/anywhere/hero.svg"), "/anywhere/hero.svg");
}

}  // namespace
}  // namespace eng
