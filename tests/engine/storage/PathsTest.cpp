/*
 * Checks where the game keeps its data: how the default folder is chosen from the environment,
 * which file names are laid out under it, and how the folders are created. The environment belongs
 * to the whole process, so the tests change it through a scoped object that restores it and does
 * not leak one case into the next.
 */
#include "engine/storage/Paths.h"

#include <cstdlib>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

using ::testing::HasSubstr;

// Sets or clears an environment variable for one scope, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string before Apply, because setenv or unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    // A copy would put the old value back a second time, possibly in the middle of another scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) const {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Just the pointer is kept and the destructor uses it again, so the name must outlive this
    // object, as a literal does.
    const char* name_;
    // Empty means the variable was not set, so the destructor unsets it instead of leaving it set
    // to an empty string.
    std::optional<std::string> old_;
};

struct DataDirCase {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

TEST(PathsTest, DefaultDataDirFollowsXdgDataHomeElseHome) {
    // An empty or relative XDG_DATA_HOME counts as not set: "relative/data" with home /home/ann
    // gives /home/ann/.local/share/brindlewick.
    const DataDirCase cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/brindlewick"},
        {"/xdg/data", std::nullopt, "/xdg/data/brindlewick"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/brindlewick"},
        {"", "/home/ann", "/home/ann/.local/share/brindlewick"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/brindlewick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Paths::DefaultDataDir(), c.expected);
    }
}

TEST(PathsTest, DefaultDataDirFailsWithNeitherVariable) {
    const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    // An empty HOME is as good as none, so there is nothing left to build a path from.
    const ScopedEnv home("HOME", "");
    EXPECT_THROW(Paths::DefaultDataDir(), std::runtime_error);
}

TEST(PathsTest, LaysOutTheFilesUnderTheDataDir) {
    const Paths paths("/data/bw");
    EXPECT_EQ(paths.dataDir(), "/data/bw");
    EXPECT_EQ(paths.documentsDir(), "/data/bw/documents");
    EXPECT_EQ(paths.prefsFile(), "/data/bw/prefs.sqlite3");
    EXPECT_EQ(paths.logFile(), "/data/bw/brindlewick.log");
    EXPECT_EQ(paths.analyticsFile(), "/data/bw/analytics.jsonl");
}

TEST(PathsTest, EnsureCreatesTheFoldersAndFailsNamingOneItCannot) {
    const TempDir dir;
    const Paths paths(dir / "deep" / "brindlewick");
    paths.Ensure();
    paths.Ensure();  // again, when they exist
    EXPECT_TRUE(std::filesystem::is_directory(paths.documentsDir()));

    WriteBytes(dir / "taken", "a file where the folder should go");
    try {
        Paths(dir / "taken").Ensure();
        ADD_FAILURE() << "made a folder over a file";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr((dir / "taken").string()));
    }
}

}  // namespace
}  // namespace eng
