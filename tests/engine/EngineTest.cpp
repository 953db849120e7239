/*
 * Builds Image widgets through one headless engine, giving each a different sprite name, and
 * checks which file the widget ends up holding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

// Widgets made by the engine's registry find their sprites inside the content and patched folders only.
TEST(EngineTest, WidgetSpritesStayInsideTheContentFolders) {
    TempDir content, documents;
    std::filesystem::create_directories(documents / "AssetsAndroid");
    log::SetQuiet(true);
    Engine engine({.contentDir = content.path().string(), .documentsDir = documents.path().string(), .now = {},
                   .headless = true, .seed = 1});
    // No coin.svg is ever written to either folder, so the expected paths come from resolving the
    // name alone. This one is absolute and still accepted, because it lies under AssetsAndroid.
    const std::string patched = std::filesystem::weakly_canonical(documents / "AssetsAndroid" / "coin.svg").string();
    struct Case {
        std::string sprite, file;
    };
    // An empty file means the widget holds no path. The prefs.sqlite3 case lies in the documents
    // folder itself, one level above AssetsAndroid, so being under documentsDir is not enough.
    const Case cases[] = {
        {"coin.svg", std::filesystem::weakly_canonical(content / "coin.svg").string()},
        {patched, patched},
        {"/etc/passwd", ""},
        {"../../etc/passwd", ""},
        {(documents / "prefs.sqlite3").string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        GameObject* go = engine.world().Instantiate(
            nlohmann::json{{"name", "Icon"}, {"components", {{{"type", "Image"}, {"sprite", c.sprite}}}}});
        EXPECT_EQ(go->GetComponent<Image>()->spriteFile(), c.file);
    }
}

}  // namespace
}  // namespace eng
