/*
 * Plays a timed script into the engine, with the whole text checked before the run begins. Load
 * reads the file and Parse holds each line against the table in Commands(), keeping the arguments
 * as text. RunDue is called before each frame: it lifts the fingers of the previous frame's taps,
 * then passes the commands that are due to Run, which converts their text again and relies on
 * Parse having checked it. Failures at either stage are thrown as ScriptError, which the launcher
 * turns into its script exit status.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "app/UiPress.h"
#include "engine/sdk/AdMode.h"
#include "engine/sdk/AdNetwork.h"
#include "game/config/ConfigMgr.h"
#include "game/config/SkillInfo.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/ui/UIEnums.h"
#include "game/ui/UIMgr.h"

namespace brindlewick {
namespace {

// A new kind needs its own check in Parse's argument loop, or its text passes unchecked, as a Path
// does on purpose.
enum class Arg { Number, Finger, Path, AdMode, Page, SkillId };

struct Syntax {
    const char* name;
    std::vector<Arg> args;
};

// A new command needs a row here and a branch in Run: with the row alone it passes Parse and then
// fails when its time comes. The number of kinds is the exact number of arguments; none is
// optional.
const std::vector<Syntax>& Commands() {
    static const std::vector<Syntax> commands = {
        {"tap", {Arg::Number, Arg::Number}},
        {"down", {Arg::Finger, Arg::Number, Arg::Number}},
        {"move", {Arg::Finger, Arg::Number, Arg::Number}},
        {"up", {Arg::Finger}},
        {"pause", {}},
        {"resume", {}},
        {"quit", {}},
        {"ads", {Arg::AdMode}},
        {"screenshot", {Arg::Path}},
        {"click", {Arg::Path}},
        {"open", {Arg::Page}},
        {"skill", {Arg::SkillId}},
    };
    return commands;
}

bool ParseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseFinger(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= 0 && out < 10;
}

// The result of the parse is ignored because Parse has already refused text that is not a number.
double Num(const std::string& s) {
    double v = 0;
    ParseNumber(s, v);
    return v;
}

int Finger(const std::string& s) {
    int v = 0;
    ParseFinger(s, v);
    return v;
}

bool ParsePage(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out > 0 && out < FrameWork::Constants::MaxUIPageID;
}

// Checks the form only. The launcher loads the script before it creates the engine, so whether the
// Skill table has the row is found out in Learn.
bool ParseSkillId(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out > 0;
}

}  // namespace

ScriptRunner ScriptRunner::Load(const std::filesystem::path& file) {
    // A device or a pipe could feed the reader for ever or keep it waiting: scripts are files.
    std::error_code error;
    // The error_code overload returns false for a missing file instead of throwing a
    // filesystem_error, which the launcher does not catch around Load.
    if (!std::filesystem::is_regular_file(file, error))
        throw ScriptError("script " + file.string() + ": not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError("script " + file.string() + ": cannot be read");
    // One byte over the limit tells a file of exactly kMaxBytes, which is accepted, from a larger
    // one, without reading the rest of it.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eof and fail, which is the normal case here; only bad()
    // means a read error.
    if (in.bad()) throw ScriptError("script " + file.string() + ": cannot be read");
    if (in.gcount() > static_cast<std::streamsize>(kMaxBytes))
        throw ScriptError("script " + file.string() + ": larger than " + std::to_string(kMaxBytes) + " bytes");
    text.resize(static_cast<size_t>(in.gcount()));
    return Parse(text, file.string());
}

ScriptRunner ScriptRunner::Parse(std::string_view text, const std::string& source) {
    ScriptRunner runner;
    runner.source_ = source;
    std::istringstream lines{std::string(text)};
    std::string raw;
    int lineNo = 0;
    double lastTime = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows.
        ++lineNo;
        // A '#' opens a comment at the start of a line or after a blank; inside a word it belongs to a
        // path ("Scroll View#0").
        size_t hash = raw.find('#');
        // In "2 click Scroll View#0 # first cell" the first '#' follows a 'w' and is passed over,
        // the second follows a blank and cuts the line. With none found, hash is npos and substr
        // keeps the whole line.
        while (hash != std::string::npos && hash > 0 && !std::isspace(static_cast<unsigned char>(raw[hash - 1])))
            hash = raw.find('#', hash + 1);
        const std::string code = raw.substr(0, hash);
        std::istringstream words(code);
        std::vector<std::string> tokens;
        // Splitting at whitespace also drops the '\r' of Windows line ends, which the binary read
        // leaves in.
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty()) continue;

        // Always throws, so the code after a failed check can count on what was checked, such as
        // syntax not being null.
        auto fail = [&](const std::string& why) {
            throw ScriptError("script " + source + " line " + std::to_string(lineNo) + ": " + why);
        };
        Command c;
        c.line = lineNo;
        if (!ParseNumber(tokens[0], c.time) || c.time < 0)
            fail("'" + tokens[0] + "' is not a time in game seconds");
        // RunDue stops at the first command that is not due yet, so an earlier time further down
        // would be held up. Equal times are fine and run in file order.
        if (c.time < lastTime) fail("times must not go backwards");
        lastTime = c.time;
        if (tokens.size() < 2) fail("a command must follow the time");
        c.name = tokens[1];
        c.args.assign(tokens.begin() + 2, tokens.end());

        const Syntax* syntax = nullptr;
        for (const auto& s : Commands())
            if (c.name == s.name) syntax = &s;
        if (!syntax) fail("unknown command '" + c.name + "'");
        // A path is the rest of the line: element names may hold blanks ("BgImg/Scroll View#0/Face").
        if (syntax->args.size() == 1 && syntax->args[0] == Arg::Path && c.args.size() > 1) {
            // The words are joined with single blanks, so a run of several blanks in a path comes
            // out as one.
            std::string path = c.args.front();
            for (size_t i = 1; i < c.args.size(); ++i) path += " " + c.args[i];
            c.args = {path};
        }
        if (c.args.size() != syntax->args.size())
            fail(c.name + " takes " + std::to_string(syntax->args.size()) + " argument(s), not " +
                 std::to_string(c.args.size()));
        // The parsed values are thrown away; this pass only makes a bad argument fail before the
        // game starts rather than when its time comes.
        for (size_t i = 0; i < c.args.size(); ++i) {
            double d;
            int f;
            if (syntax->args[i] == Arg::Number && !ParseNumber(c.args[i], d))
                fail("'" + c.args[i] + "' is not a number");
            if (syntax->args[i] == Arg::Finger && !ParseFinger(c.args[i], f))
                fail("'" + c.args[i] + "' is not a finger id (0 to 9)");
            if (syntax->args[i] == Arg::Page && !ParsePage(c.args[i], f))
                fail("'" + c.args[i] + "' is not a page id (1 to " + std::to_string(FrameWork::Constants::MaxUIPageID - 1) + ")");
            if (syntax->args[i] == Arg::SkillId && !ParseSkillId(c.args[i], f))
                fail("'" + c.args[i] + "' is not a combat skill id (a whole number above 0)");
            if (syntax->args[i] == Arg::AdMode && !eng::AdModeFromName(c.args[i]))
                fail("'" + c.args[i] + "' is not an ad mode (fill, nofill, fail or close-early)");
        }
        runner.commands_.push_back(std::move(c));
    }
    return runner;
}

// The lifts come first, so a tap's finger stays down for the one frame between two calls. If a
// frame jumps from 1.0 to 1.5 s, commands at 1.1 and 1.4 both run in this call. next_ moves on
// before Run, so a command that throws is not repeated.
void ScriptRunner::RunDue(eng::Engine& engine) {
    for (int finger : pendingUps_) engine.input().Up(finger);
    pendingUps_.clear();
    // The slack keeps a command from slipping a frame to rounding: at 0.9999999999 s one set for 1
    // is already due.
    const double now = engine.time().time() + 1e-9;
    while (next_ < commands_.size() && commands_[next_].time <= now) Run(commands_[next_++], engine);
}

// Asked before the run: a headless launcher creates a renderer for the script only if this is
// true.
bool ScriptRunner::wantsScreenshots() const {
    return std::any_of(commands_.begin(), commands_.end(), [](const Command& c) { return c.name == "screenshot"; });
}

// A path that matches nothing ends the script, while a covered or disabled element only logs a
// warning and is touched all the same.
void ScriptRunner::Click(const Command& c, eng::Engine& engine) {
    const std::string& path = c.args[0];
    const std::optional<UiPress> press = FindPress(engine.world(), path);
    if (!press) throw ScriptError(Where(c) + ": click " + path + ": no UI element on screen has that path");
    // The touch goes in as a finger would, so the game decides what it reaches; a script that
    // expected a reaction learns from the log why there was none.
    if (!press->reaches) {
        eng::log::Warning(Where(c) + ": click " + path + ": '" + press->element->name() + "' is covered by " +
                          (press->hit ? "'" + press->hit->name() + "'" : std::string("nothing that takes touches")));
    } else if (press->disabled) {
        eng::log::Warning(Where(c) + ": click " + path + ": '" + press->element->name() + "' is disabled");
    }
    engine.input().Down(0, press->at);
    pendingUps_.push_back(0);
}

std::string ScriptRunner::Where(const Command& c) const {
    return "script " + source_ + " line " + std::to_string(c.line);
}

void ScriptRunner::Run(const Command& c, eng::Engine& engine) {
    eng::Input& input = engine.input();
    const auto& a = c.args;
    if (c.name == "tap") {
        input.Down(0, {static_cast<float>(Num(a[0])), static_cast<float>(Num(a[1]))});
        // Queued rather than lifted here, so that a frame runs with the finger down. A "down" is
        // not queued: its finger stays until an "up" names it, which is how a drag is written.
        pendingUps_.push_back(0);
    } else if (c.name == "down") {
        input.Down(Finger(a[0]), {static_cast<float>(Num(a[1])), static_cast<float>(Num(a[2]))});
    } else if (c.name == "move") {
        input.Move(Finger(a[0]), {static_cast<float>(Num(a[1])), static_cast<float>(Num(a[2]))});
    } else if (c.name == "up") {
        input.Up(Finger(a[0]));
    } else if (c.name == "pause") {
        engine.SetPaused(true);
    } else if (c.name == "resume") {
        engine.SetPaused(false);
    } else if (c.name == "quit") {
        // Commands due in the same call still run after this one; the launcher looks at the
        // request once RunDue returns and then starts no further frame.
        engine.RequestQuit();
    } else if (c.name == "click") {
        Click(c, engine);
    } else if (c.name == "ads") {
        // Safe to dereference, since Parse refused names that AdModeFromName does not know.
        engine.ads().SetMode(*eng::AdModeFromName(a[0]));
    } else if (c.name == "open") {
        int page = 0;
        ParsePage(a[0], page);
        FrameWork::UIMgr::Instance().Open(page);
    } else if (c.name == "skill") {
        Learn(c);
    } else if (c.name == "screenshot") {
        // The launcher sets the handler only when it has a renderer.
        if (!screenshot_) throw ScriptError(Where(c) + ": nothing to take a screenshot of");
        screenshot_(a[0]);
    } else {
        throw ScriptError(Where(c) + ": unknown command '" + c.name + "'");
    }
}

}  // namespace brindlewick

namespace brindlewick {

// A missing row throws here, at the command's time, and ends the run. Otherwise the row is turned
// into a SkillInfo and sent as an event, so the effect is up to whoever listens for it.
void ScriptRunner::Learn(const Command& c) {
    int id = 0;
    ParseSkillId(c.args[0], id);
    const FrameWork::ConfigRow* row = FrameWork::ConfigMgr::Instance().getLine(id, "Skill");
    if (!row) throw ScriptError(Where(c) + ": the Skill table has no row " + c.args[0]);
    // As the skill pick does it: the combat manager hears the event and the hero learns it.
    const SkillInfo skill = FrameWork::ConfigMgr::DicToObject<SkillInfo>(*row);
    FrameWork::EventMgr::DispatchEvent(FrameWork::CoreEvent<SkillInfo>(FrameWork::ECoreEventType::EID_BattleSelectSkill, skill));
}

}  // namespace brindlewick
