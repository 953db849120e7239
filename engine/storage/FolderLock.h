#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace eng {

// Keeps a folder to one running game at a time through an advisory lock on a file in it. The lock
// is held while the object lives and ends with the process however it ends, so a crash never leaves
// the folder locked.
class FolderLock {
public:
    // The lock on file (created when missing), or nullopt when another holder has it. Throws
    // std::runtime_error naming the file when it cannot be opened or locked for any other reason.
    static std::optional<FolderLock> TryAcquire(const std::filesystem::path& file);

    FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    // The lock this one held goes to other, which releases it when it ends.
    FolderLock& operator=(FolderLock&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace eng
