/*
 * Checks the static FileSystem helpers against a temporary directory: the paths they report, the
 * extensions they accept, and how they read, write, list and copy files. The fixture builds an
 * engine whose content and documents folders lie under that directory. FileSystem is never handed
 * this engine, yet the paths it reports are expected to follow the engine's options. The file
 * tests then work on real files below the same directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/assets/FileSystem.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    FileSystemTest() : engine(Options(dir.path())) { eng::log::SetQuiet(true); }
    static eng::Engine::Options Options(const fs::path& root) {
        eng::Engine::Options o;
        o.contentDir = (root / "content").string();
        o.documentsDir = (root / "documents").string();
        return o;
    }
    // The constructor reads dir.path() while it builds engine, so dir has to be declared first.
    // Destruction runs the other way round, and the directory outlives the engine.
    TempDir dir;
    eng::Engine engine;
};

TEST_F(FileSystemTest, PackageIsTheContentFolderAndDocumentsLiveInTheDataFolder) {
    const std::string content = (dir / "content").string(), docs = (dir / "documents").string();
    EXPECT_EQ(FileSystem::PackagePath(), content + "/");
    EXPECT_EQ(FileSystem::LocalPackagePath(), "file://" + content + "/");
    EXPECT_EQ(FileSystem::GetUserDocumentPath(), docs + "/");
    EXPECT_EQ(FileSystem::LocalDocumentPath(), docs + "/AssetsAndroid/");
    EXPECT_EQ(FileSystem::PlatformPath(), "AssetsAndroid/");
}

TEST_F(FileSystemTest, AcceptedExtensionsAreCaseSensitive) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // The exact spelling decides: ttf passes in both cases, while CSV in capitals does not. A bare
    // "csv" has no dot and so no extension.
    for (Case c : {Case{"Ability.csv", true}, Case{"font.TTF", true}, Case{"font.ttf", true}, Case{"a.wav", true},
                   Case{"Ability.CSV", false}, Case{"image.png", false}, Case{"csv", false}})
        EXPECT_EQ(FileSystem::CheckEXT(c.name), c.accepted) << c.name;
}

TEST_F(FileSystemTest, ReadsAndWritesFiles) {
    eng::log::Capture capture;
    const std::string missing = (dir / "nope.txt").string();
    EXPECT_EQ(FileSystem::ReadFileLineOne(missing), "");
    EXPECT_TRUE(capture.Contains("nope.txt")) << "the error names the file";
    EXPECT_FALSE(FileSystem::ReadFileByte(missing));

    const std::string file = (dir / "deep" / "er" / "list.txt").string();
    const std::string text = "first\r\nsecond\nthird";
    // The folders deep/er do not exist yet, so the write has to create them. The text mixes both
    // line endings and has no final newline; the lines read back carry no "\r", and the last one
    // still counts.
    FileSystem::WriteAllBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(FileSystem::ReadFileLineOne(file), "first");
    EXPECT_EQ(*FileSystem::ReadFileLines(file), (std::vector<std::string>{"first", "second", "third"}));
    // Offset 7, length 6: "first\r\n" fills bytes 0 to 6, so bytes 7 to 12 are "second".
    FileSystem::WriteAllBytes(file, std::vector<uint8_t>(text.begin(), text.end()), 7, 6);
    EXPECT_EQ(FileSystem::ReadFileLineOne(file), "second") << "a part replaces the whole file";
    FileSystem::WriteAllBytes(file, {});
    EXPECT_EQ(FileSystem::ReadFileLineOne(file), "") << "an empty file has an empty first line";
}

TEST_F(FileSystemTest, ListsAcceptedFilesAndCopiesFolders) {
    const fs::path from = dir / "content" / "tables";
    fs::create_directories(from / "more");
    for (const char* name : {"a.csv", "b.csv", "c.png", "more/d.csv"}) std::ofstream(from / name) << name;
    const std::string root = from.string() + "/";
    using S = FileSystem::SearchOption;
    // Only a.csv and b.csv match, since more/d.csv lies one level down.
    EXPECT_EQ(FileSystem::getAllFilesPathEX(root, "*.csv", S::TopDirectoryOnly).size(), 2u);
    auto all = FileSystem::getAllFilesPath(root, "*", S::AllDirectories);
    ASSERT_EQ(all.size(), 3u) << "the png is not an accepted file";
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(all[0].rfind("Assets/", 0), 0u) << all[0];
    EXPECT_EQ(FileSystem::getAllDirPath(root, "m*", S::TopDirectoryOnly).size(), 1u);

    const std::string to = (dir / "copy").string() + "/";
    FileSystem::CopyFolder(root, to);
    EXPECT_TRUE(FileSystem::Exists(to + "more/d.csv"));
    // The copy does not filter by extension as the listings do, so the png comes along.
    EXPECT_TRUE(FileSystem::Exists(to + "c.png"));
}

}  // namespace
