#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brindlewick {

// The launcher's options; their meaning is documented in the README and in --help.
struct Options {
    // Longer runs would count frames past what the frame counter holds long before they ended.
    static constexpr double kMaxSeconds = 1e9;
    // 2^40 s is some 34,000 years: any later start is a broken clock, not a date.
    static constexpr double kMaxNow = 1099511627776.0;

    bool headless = false;
    std::optional<double> seconds;
    std::string dataDir;  // empty: the platform's default, found by the launcher
    std::string contentDir;
    std::optional<double> now;
    std::optional<uint64_t> seed;
    std::string script;
    std::string ads = "fill";
    std::string bot;
    std::string screenshot;
    bool status = false;
    bool dumpPrefs = false;
    std::string log;
    std::string logLevel = "warning";  // what reaches the terminal
    bool checkContent = false;
    std::string exportSave;  // written at the end of the run
    std::string importSave;  // taken in before the game starts
    std::string patchServer;  // empty: no patching unless the content turns it on
    double patchWait = 10;    // seconds a patch request may go without a byte
};

struct ParseResult {
    std::optional<Options> options;  // empty: the run ends with exitCode
    int exitCode = 0;
};

// Parses the command line; prints help or the option error itself.
ParseResult ParseOptions(int argc, char** argv);

}  // namespace brindlewick
