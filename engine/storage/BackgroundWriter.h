#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

// Runs disk work (flushes, file replacements) on a thread of its own, in the order it was posted,
// so the game does not wait for the disk. A job that throws is kept as its fault, the first of them
// until TakeFault() hands it over. The thread starts with the first job; destruction waits for
// every job posted before it.
class BackgroundWriter {
public:
    BackgroundWriter() = default;
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Post(std::function<void()> job);
    // Returns once every job posted so far has run.
    void Wait();
    std::optional<std::string> TakeFault();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    uint64_t posted_ = 0, done_ = 0;
    bool stopping_ = false;
    std::optional<std::string> fault_;
    std::thread worker_;
};

}  // namespace eng
