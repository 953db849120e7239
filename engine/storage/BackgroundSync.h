#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

// Flushes one file's data to the disk on a thread of its own, so the game does not wait for the
// disk. Requests made while a flush runs are served together by the next one. A flush that fails
// is kept, naming the file and the reason, until TakeFault() hands it over. The thread starts at
// the first request; destruction waits for every request made before it.
class BackgroundSync {
public:
    explicit BackgroundSync(std::filesystem::path file);
    ~BackgroundSync();
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    void Request();
    // Returns once every request made so far is on the disk, or has failed.
    void Wait();
    std::optional<std::string> TakeFault();

private:
    void Run();

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t requested_ = 0, done_ = 0;
    bool stopping_ = false;
    std::optional<std::string> fault_;
    std::thread worker_;
};

}  // namespace eng
