#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

// What a command run by the tests printed on stdout, and its exit status (-1 when it did not exit).
struct Outcome {
    int status = -1;
    std::string out;
};

inline Outcome RunCommand(const std::string& command) {
    Outcome r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// A run printed with --status --dump-prefs: its exit status and the two JSON objects, one a line
// (both empty unless the run ended well).
struct StatusRun {
    int status = 0;
    nlohmann::json state, prefs;
};

inline StatusRun ReadStatusAndPrefs(const Outcome& out) {
    StatusRun run{out.status, {}, {}};
    const size_t split = out.out.find('\n');
    if (out.status == 0 && split != std::string::npos) {
        run.state = nlohmann::json::parse(out.out.substr(0, split));
        run.prefs = nlohmann::json::parse(out.out.substr(split + 1));
    }
    return run;
}
