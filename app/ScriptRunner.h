#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

namespace brindlewick {

// A script line that cannot be read or carried out; the message names the file and line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays an automation script: one "<game-seconds> <command> [args]" per line; '#' at the start of a
// line or after a blank starts a comment, and a path argument runs to the end of the line.
// `click PATH` taps the UI element whose path ends with PATH ("Name#N": the cell of scroll list Name
// showing item N); an element that is missing or hidden fails the line. Touches go in through the engine's input like real fingers, in reference coordinates (1080x1920,
// origin bottom-left).
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        double time = 0;
        std::string name;
        std::vector<std::string> args;
    };

    // Far more than any script needs; a larger file is refused, not read.
    static constexpr size_t kMaxBytes = 1 << 20;

    // Reads and checks the whole script up front; throws ScriptError on the first bad line, or when
    // the file is not a regular file of at most kMaxBytes.
    static ScriptRunner Load(const std::filesystem::path& file);
    static ScriptRunner Parse(std::string_view text, const std::string& source);

    // Carries out every command whose time has come (game time >= its time), in file order.
    // Throws ScriptError when one fails.
    void RunDue(eng::Engine& engine);
    // Where `screenshot FILE` goes; without a handler the command fails.
    void SetScreenshotHandler(std::function<void(const std::string&)> handler) { screenshot_ = std::move(handler); }
    bool wantsScreenshots() const;
    bool finished() const { return next_ >= commands_.size() && pendingUps_.empty(); }
    const std::vector<Command>& commands() const { return commands_; }

private:
    void Run(const Command& c, eng::Engine& engine);
    // A touch at the centre of the topmost shown UI element whose path ends with the argument.
    void Click(const Command& c, eng::Engine& engine);
    // Raises EID_BattleSelectSkill with the Skill row, as the skill pick does.
    void Learn(const Command& c);
    std::string Where(const Command& c) const;

    std::string source_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    std::vector<int> pendingUps_;  // fingers of taps, lifted one frame after they went down
    std::function<void(const std::string&)> screenshot_;
};

}  // namespace brindlewick
