#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brindlewick {

// The launcher's options; their meaning is documented in the README and in --help.
struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::string dataDir;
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
    bool checkContent = false;
};

struct ParseResult {
    std::optional<Options> options;  // empty: the run ends with exitCode
    int exitCode = 0;
};

// Parses the command line; prints help or the option error itself.
ParseResult ParseOptions(int argc, char** argv);

}  // namespace brindlewick
