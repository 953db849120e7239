#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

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
