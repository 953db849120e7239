#include "engine/storage/BackgroundWriter.h"

#include <cerrno>
#include <exception>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace eng {

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BackgroundWriter::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++posted_;
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

void BackgroundWriter::Wait() {
    std::unique_lock lock(mutex_);
    const uint64_t target = posted_;
    changed_.wait(lock, [&] { return done_ >= target; });
}

std::optional<std::string> BackgroundWriter::TakeFault() {
    const std::lock_guard lock(mutex_);
    return std::exchange(fault_, std::nullopt);
}

// Any descriptor of a file flushes its data; this one is only read from, so it takes no part in the
// locks of whoever writes the file.
void BackgroundWriter::FlushData(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open '" + file.string() + "' to flush it");
    const int synced = ::fdatasync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) throw std::system_error(error, std::generic_category(), "cannot flush '" + file.string() + "'");
}

// Stopping still runs what was posted before it: the last save of a run reaches the disk.
void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        std::optional<std::string> fault;
        try {
            job();
        } catch (const std::exception& e) {
            fault = e.what();
        }
        lock.lock();
        ++done_;
        if (fault && !fault_) fault_ = std::move(fault);
        changed_.notify_all();
    }
}

}  // namespace eng
