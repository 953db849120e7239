/*
 * Jobs pass from the posting thread to a single worker through a queue guarded by mutex_. The
 * condition changed_ signals both new and finished work. Wait() compares the counts posted_ and
 * done_, since an empty queue may still have a job running.
 */
#include "engine/storage/BackgroundWriter.h"

#include <exception>
#include <utility>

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
    // worker_ is read and set outside the mutex, so calls to Post() must not overlap.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

void BackgroundWriter::Wait() {
    std::unique_lock lock(mutex_);
    // With 3 posted and 1 done, this waits until done_ is 3; a fourth job posted meanwhile does
    // not prolong it.
    const uint64_t target = posted_;
    changed_.wait(lock, [&] { return done_ >= target; });
}

std::optional<std::string> BackgroundWriter::TakeFault() {
    const std::lock_guard lock(mutex_);
    return std::exchange(fault_, std::nullopt);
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
        // Counts a job that threw as well, or Wait() would never return.
        ++done_;
        if (fault && !fault_) fault_ = std::move(fault);
        changed_.notify_all();
    }
}

}  // namespace eng
