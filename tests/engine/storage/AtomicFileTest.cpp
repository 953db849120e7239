/*
 * Checks that writing a file either puts the whole new contents in place or leaves the old file as
 * it was, and that reading tells a missing file from one that cannot be read. The tests compare
 * the contents and then list the folder, since a leftover temporary file would show up there as a
 * second name. Failures come from a writer that throws, a file size limit set in a child process,
 * and a missing folder.
 */
#include "engine/storage/AtomicFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

using ::testing::HasSubstr;
using Names = std::vector<std::string>;

class AtomicFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "SkillDic.json";
    const std::string old = R"({"skills":[1,2,3]})";
};

TEST_F(AtomicFileTest, ReplaceGivesExactlyTheNewContents) {
    // The explicit length 10 keeps the zero byte and the text after it (3 + 1 + 6); without it the
    // string would end at "nul".
    const std::string cases[] = {"{}", "", std::string("nul\0inside", 10), std::string(3 << 20, 'z')};
    for (const auto& contents : cases) {
        WriteBytes(file, old);
        WriteFileAtomically(file, contents);
        EXPECT_EQ(ReadFile(file), contents);
        EXPECT_EQ(dir.Names(), Names{"SkillDic.json"});
    }
}

TEST_F(AtomicFileTest, CreatesAMissingFileAndStreamsFromAWriter) {
    WriteFileAtomically(file, [](std::ostream& out) { out << "{\"level\":" << 3 << "}"; });
    EXPECT_EQ(ReadFile(file), "{\"level\":3}");
    EXPECT_EQ(dir.Names(), Names{"SkillDic.json"});
}

TEST_F(AtomicFileTest, ReplacingCanKeepThePreviousCopy) {
    const std::filesystem::path previous = dir / "SkillDic.json.bak";
    // There is nothing to keep on the first write, so no .bak appears.
    WriteFileAtomically(file, "first", previous);
    EXPECT_EQ(dir.Names(), Names{"SkillDic.json"});
    WriteFileAtomically(file, "second", previous);
    WriteFileAtomically(file, "third", previous);
    EXPECT_EQ(ReadFile(file), "third");
    // The copy is one write behind: after "third" it holds "second", and "first" is gone.
    EXPECT_EQ(ReadFile(previous), "second");
    EXPECT_EQ(dir.Names(), (Names{"SkillDic.json", "SkillDic.json.bak"}));
}

TEST_F(AtomicFileTest, WriterThrowingHalfWayLeavesTheOldFileAndNoTemporary) {
    WriteBytes(file, old);
    const auto writer = [](std::ostream& out) {
        out << std::string(100000, 'p');
        // Flushing pushes the bytes out of the stream before the throw, so there is partial output
        // to clean up.
        out.flush();
        throw std::logic_error("writer gave up");
    };
    EXPECT_THROW(WriteFileAtomically(file, writer), std::logic_error);
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(dir.Names(), Names{"SkillDic.json"});
}

TEST_F(AtomicFileTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    WriteBytes(file, old);
    const ChildResult child = RunInChild([&]() -> std::string {
        // The limit cannot be lifted again, hence the child. The 1 MiB written below is 16 times
        // the 64 KiB allowed.
        LimitFileSize(64 * 1024);
        try {
            WriteFileAtomically(file, std::string(1 << 20, 'n'));
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no error";
    });
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_THAT(child.report, HasSubstr(file.string()));
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(dir.Names(), Names{"SkillDic.json"});
}

TEST_F(AtomicFileTest, MissingFolderFailsNamingTheFile) {
    const auto target = dir / "missing" / "ShopDic.json";
    try {
        WriteFileAtomically(target, "{}");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(target.string()));
    }
    // The missing folder was not created along the way.
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(AtomicFileTest, ReadFileTellsMissingFromUnreadable) {
    EXPECT_EQ(ReadFile(file), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "missing" / "x"), std::nullopt);
    try {
        ReadFile(dir.path());
        ADD_FAILURE() << "read a folder";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(dir.path().string()));
    }
}

}  // namespace
}  // namespace eng
