/*
 * Checks that a lock file has one holder at a time, both between processes and inside one, and
 * that the lock ends with its holder. Other processes are played by forked children, which report
 * through RunInChild whether they got the lock.
 */
#include "engine/storage/FolderLock.h"

#include <gtest/gtest.h>

#include <signal.h>

#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

// The lock taken here is a temporary inside the child, so a probe that succeeds holds nothing
// afterwards.
std::string TryInChild(const std::filesystem::path& file) {
    return RunInChild([&] { return std::string(FolderLock::TryAcquire(file) ? "held" : "in use"); }).report;
}

TEST(FolderLockTest, OneHolderAtATimeAcrossProcessesAndWithinOne) {
    const TempDir dir;
    const auto file = dir / "game.lock";
    {
        auto lock = FolderLock::TryAcquire(file);
        ASSERT_TRUE(lock);
        EXPECT_EQ(TryInChild(file), "in use");
        EXPECT_FALSE(FolderLock::TryAcquire(file));
        const FolderLock moved = std::move(*lock);
        lock.reset();  // the moved-from object no longer holds anything
        EXPECT_EQ(TryInChild(file), "in use");
    }
    EXPECT_EQ(TryInChild(file), "held");
}

TEST(FolderLockTest, AHolderThatDiesReleasesTheLock) {
    const TempDir dir;
    const auto file = dir / "game.lock";
    const ChildResult killed = RunInChild([&]() -> std::string {
        auto lock = FolderLock::TryAcquire(file);
        // SIGKILL runs no destructors, so the release has to come from the system when the process
        // ends.
        raise(SIGKILL);
        return "not killed";
    });
    ASSERT_TRUE(WIFSIGNALED(killed.status));
    EXPECT_TRUE(FolderLock::TryAcquire(file));
}

TEST(FolderLockTest, AFileThatCannotBeOpenedIsNamed) {
    const TempDir dir;
    try {
        FolderLock::TryAcquire(dir / "no-such-folder" / "game.lock");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder/game.lock"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace eng
