#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::log {

// The game's three log levels. Messages are written as given, with no prefix of their own; the
// sinks add only time and level.
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// How much of the log reaches the terminal; the file always keeps everything.
enum class Level { Info, Warning, Error, Off };
// The level a name ("info", "warning", "error", "off") stands for.
std::optional<Level> LevelNamed(std::string_view name);

// Sends the log to that file (appending) when path is not empty, and the messages of `terminal` and
// above to stderr. Called once by the launcher; before it, every message goes to stderr. A file
// that cannot be opened leaves the whole log on stderr and logs a warning saying why.
void Open(const std::string& path, Level terminal = Level::Warning);
// Stops writing to stderr (tests that expect errors keep their output readable).
void SetQuiet(bool quiet);

// Captures every message written while it lives, in order; tests use it to check log texts.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // "[I] text", "[W] text" or "[E] text" per line.
    const std::string& text() const { return text_; }
    bool Contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
    size_t Count(std::string_view s) const;
    void Clear() { text_.clear(); }

private:
    friend void Write(char level, std::string_view message);
    std::string text_;
    Capture* previous_;
};

}  // namespace eng::log
