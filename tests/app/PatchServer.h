#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

// A loopback port nothing listens on at the moment it is asked for.
inline int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
        throw std::runtime_error("no free loopback port");
    ::close(fd);
    return ntohs(addr.sin_port);
}

inline bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// A loopback port that takes connections and never answers them; closed with the object.
class SilentLoopbackServer {
public:
    SilentLoopbackServer() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), size) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
            throw std::runtime_error("no silent loopback server");
        port_ = ntohs(addr.sin_port);
    }
    ~SilentLoopbackServer() { ::close(fd_); }
    SilentLoopbackServer(const SilentLoopbackServer&) = delete;
    SilentLoopbackServer& operator=(const SilentLoopbackServer&) = delete;

    int fd() const { return fd_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_;
    int port_ = 0;
};

// scripts/patch-server serving a patch folder on a free loopback port, its access log appended to
// a file; stopped (nginx with it, at once) when the object goes.
class PatchServer {
public:
    PatchServer(std::filesystem::path out, std::filesystem::path accessLog, std::string rate = "")
        : out_(std::move(out)), log_(std::move(accessLog)), rate_(std::move(rate)), port_(FreeLoopbackPort()) {}
    ~PatchServer() { Stop(); }
    PatchServer(const PatchServer&) = delete;
    PatchServer& operator=(const PatchServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // How often a start or stop looks again; no count of looks bounds the wait.
    static constexpr std::chrono::milliseconds kPoll{5};

    void Start() {
        const std::string script = SourceDir() / "scripts" / "patch-server";
        const std::string port = std::to_string(port_);
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("cannot fork");
        if (pid_ == 0) {
            ::setpgid(0, 0);
            const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(fd, 1);
            if (rate_.empty())
                ::unsetenv("PATCH_SERVER_RATE");
            else
                ::setenv("PATCH_SERVER_RATE", rate_.c_str(), 1);
            ::execl("/bin/bash", "bash", script.c_str(), out_.c_str(), port.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(pid_, pid_);
        // Ready once it accepts; a script that ends first has failed. However slow the machine, the
        // wait ends on one of the two (the test's own time limit stands behind a server that hangs).
        while (!Accepts(port_)) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("scripts/patch-server ended before it served on port " + port);
            }
            std::this_thread::sleep_for(kPoll);
        }
    }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(-pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        // The group's nginx processes go with the same signal; wait until the port is free again.
        while (Accepts(port_)) std::this_thread::sleep_for(kPoll);
    }

    // The access log from `from` on (a byte offset), to look at one run's requests.
    std::string Log(size_t from = 0) const {
        std::ifstream in(log_);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return from < text.size() ? text.substr(from) : std::string();
    }
    size_t LogSize() const { return Log().size(); }

private:
    // Tests know the source tree through their fixtures, benchmarks by its own name.
    static std::filesystem::path SourceDir() {
#ifdef BRINDLEWICK_SOURCE_DIR
        return BRINDLEWICK_SOURCE_DIR;
#else
        return std::filesystem::path(BRINDLEWICK_FIXTURES_DIR).parent_path().parent_path();
#endif
    }

    std::filesystem::path out_;
    std::filesystem::path log_;
    std::string rate_;
    int port_;
    pid_t pid_ = -1;
};
