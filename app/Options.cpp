/*
 * Turns the command line into a filled Options value, or into the exit code the run ends with.
 * Options are bound by reference to the fields of one local Options, so a field that is not named
 * on the command line keeps its default. The validators at the top judge an argument's text before
 * CLI11 converts it, so the conversion sees only text they let through. What one option demands of
 * another is checked after the parse.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

#ifndef BRINDLEWICK_CONTENT_DIR
// A build that defines no folder gets this relative name, which is looked up from the working
// directory.
#define BRINDLEWICK_CONTENT_DIR "content"
#endif
#ifndef BRINDLEWICK_VERSION
#define BRINDLEWICK_VERSION "unknown"
#endif

namespace brindlewick {
namespace {

// A finite number in [low, high]; with lowOpen, low itself is refused. CLI11's own range check
// lets nan and inf through. `what` says what is wanted, for the error ("must be ...").
CLI::Validator FiniteIn(double low, double high, bool lowOpen, const std::string& what) {
    // Captured by value, because the option keeps the validator and calls it during the parse,
    // when the arguments of this call are gone. CLI11 takes an empty result as accepted and any
    // other text as the error.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const char* end = text.data() + text.size();
            double value = 0;
            auto [p, ec] = std::from_chars(text.data(), end, value);
            // With low 0, high 3600 and lowOpen, "0" is refused while "0.5" and "3600" pass. "10s"
            // is in range but stops at the 's', so the check of p against end refuses it.
            const bool inRange = std::isfinite(value) && (lowOpen ? value > low : value >= low) && value <= high;
            if (ec != std::errc() || p != end || !inRange)
                return "must be " + what + ", not '" + text + "'";
            return {};
        },
        "");
}

// Decimal digits that fit in 64 bits; the plain conversion would wrap "-1" and clip larger numbers.
const CLI::Validator kWhole64(
    [](std::string& text) -> std::string {
        const char* end = text.data() + text.size();
        uint64_t value = 0;
        // For an unsigned type from_chars takes no sign, so "-1" fails at its first character;
        // 2^64 itself comes back as out of range.
        auto [p, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || p != end) return "'" + text + "' is not a whole number from 0 to 2^64 - 1";
        return {};
    },
    "");

// The launcher reads an empty dataDir as "not given" and takes the default folder, so an explicit
// empty name would quietly play on the default saves.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "the folder name is empty" : std::string(); }, "");

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
    Options o;
    // Set before the option is added, since capture_default_str() copies the value the field holds
    // at that moment into the help.
    o.contentDir = BRINDLEWICK_CONTENT_DIR;
    CLI::App app{"Brindlewick: an idle battler. Plays in a window by default."};
    app.add_flag("--headless", o.headless, "Run without window or audio device, 1/30 s frames as fast as possible");
    app.add_option("--seconds", o.seconds, "End after S seconds of game time (a normal quit, which saves)")
        ->check(FiniteIn(0, Options::kMaxSeconds, true, "positive (at most 1e9 seconds)"));
    app.add_option("--data-dir", o.dataDir, "Folder of the saves, log and analytics (default "
                                            "$XDG_DATA_HOME/brindlewick or ~/.local/share/brindlewick)")
        ->check(kNotEmpty);
    app.add_option("--content", o.contentDir, "Content folder")->capture_default_str();
    app.add_option("--now", o.now, "UTC time to start the game clock at, in seconds since 1970")
        ->check(FiniteIn(0, Options::kMaxNow, false, "a time from 0 to 2^40 seconds since 1970"));
    app.add_option("--seed", o.seed, "Seed of every random draw")->check(kWhole64);
    app.add_option("--script", o.script, "Automation script: one '<game-seconds> <command> [args]' per line")
        ->check(CLI::ExistingFile);
    // These names must stay in step with eng::AdModeFromName: the launcher falls back to Fill for
    // a name that function does not know.
    app.add_option("--ads", o.ads, "How the stand-in ad network behaves: ads play to the end, none is available, every show fails, "
                   "or the viewer closes them early")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "close-early"}))
        ->capture_default_str();
    app.add_option("--bot", o.bot, "Let a bot play through taps and clicks: greedy buys the cheapest affordable upgrade")->check(CLI::IsMember({"greedy"}));
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame as drawn (headless too)");
    app.add_flag("--status", o.status, "Print one JSON object with the game's state at the end");
    app.add_flag("--dump-prefs", o.dumpPrefs, "Print every stored key-value entry as one JSON object at the end");
    app.add_option("--log", o.log, "Log file (default: brindlewick.log in the data folder); it keeps every message");
    app.add_option("--log-level", o.logLevel, "What of the log reaches the terminal: info, warning (and errors), error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}))
        ->capture_default_str();
    app.add_option("--export-save", o.exportSave, "Write the whole progress as one JSON document to FILE at the end of the run");
    app.add_option("--import-save", o.importSave, "Check a save document (or its clipboard line) and, only if it is sound, "
                   "make it the progress before the game starts; the replaced progress is kept")
        ->check(CLI::ExistingFile);
    app.set_version_flag("--version", std::string("brindlewick ") + BRINDLEWICK_VERSION);
    app.add_flag("--check-content", o.checkContent,
                 "Check the content's tables and asset keys instead of playing: one line per problem, exit 1 if any");

    app.add_option("--patch-server", o.patchServer,
                   "Bring the content up to date from this patch server first (its version service answers at "
                   "URL/patching/getVersionUrl)");
    app.add_option("--patch-wait", o.patchWait,
                   "Seconds patching waits without a byte from the server before it goes on with the content there is")
        ->check(FiniteIn(0, 3600, true, "positive (at most 3600 seconds)"))
        ->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as exceptions too; exit() prints their text and
        // returns 0 for them. CLI11's various error codes are all folded into 2, the launcher's
        // status for bad options.
        int code = app.exit(e);
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    // Without seconds the launcher would count 0 frames and end before the first one; "--seconds
    // 2" gives it 60.
    if (o.headless && !o.seconds) {
        std::cerr << "--headless needs --seconds: a headless run must know when to end\n";
        return {std::nullopt, 2};
    }
    return {o, 0};
}

}  // namespace brindlewick
