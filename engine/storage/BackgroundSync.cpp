#include "engine/storage/BackgroundSync.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace eng {
namespace {

// The file's data on the disk, or what went wrong. Any descriptor of a file flushes its data; this
// one is only read from, so it takes no part in the locks of whoever writes the file.
std::optional<std::string> FlushData(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot open '" + file.string() + "' to flush it: " + std::strerror(errno);
    const int synced = ::fdatasync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) return "cannot flush '" + file.string() + "' to the disk: " + std::strerror(error);
    return std::nullopt;
}

}  // namespace

BackgroundSync::BackgroundSync(std::filesystem::path file) : file_(std::move(file)) {}

BackgroundSync::~BackgroundSync() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BackgroundSync::Request() {
    {
        const std::lock_guard lock(mutex_);
        ++requested_;
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

void BackgroundSync::Wait() {
    std::unique_lock lock(mutex_);
    const uint64_t target = requested_;
    changed_.wait(lock, [&] { return done_ >= target; });
}

std::optional<std::string> BackgroundSync::TakeFault() {
    const std::lock_guard lock(mutex_);
    return std::exchange(fault_, std::nullopt);
}

// Stopping still serves what was asked before it: the last save of a run reaches the disk.
void BackgroundSync::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || done_ < requested_; });
        if (done_ == requested_) return;
        const uint64_t target = requested_;
        lock.unlock();
        std::optional<std::string> fault = FlushData(file_);
        lock.lock();
        done_ = target;
        if (fault) fault_ = std::move(fault);
        changed_.notify_all();
    }
}

}  // namespace eng
