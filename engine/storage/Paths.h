#pragma once

#include <filesystem>
#include <utility>

namespace eng {

// Where the game keeps its files, all under one data folder.
class Paths {
public:
    // $XDG_DATA_HOME/brindlewick when XDG_DATA_HOME holds an absolute path, else
    // $HOME/.local/share/brindlewick. Throws std::runtime_error when neither is usable.
    static std::filesystem::path DefaultDataDir();

    explicit Paths(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path documentsDir() const { return dataDir_ / "documents"; }
    std::filesystem::path prefsFile() const { return dataDir_ / "prefs.sqlite3"; }
    std::filesystem::path logFile() const { return dataDir_ / "brindlewick.log"; }
    std::filesystem::path analyticsFile() const { return dataDir_ / "analytics.jsonl"; }
    // Held by the running game, so a second one on the same folder stays out.
    std::filesystem::path lockFile() const { return dataDir_ / "brindlewick.lock"; }

    // Creates the data and documents folders when missing; throws std::runtime_error naming the
    // folder that cannot be made.
    void Ensure() const;

private:
    std::filesystem::path dataDir_;
};

}  // namespace eng
