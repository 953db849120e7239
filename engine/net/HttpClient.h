#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// A request that failed: the message names the address and says why.
class HttpError : public std::runtime_error {
public:
    // A fault of the connection (refused, reset, no answer in time) rather than an answer the
    // server gave: the server is likely gone for the rest of the run.
    HttpError(const std::string& what, bool connectionFault) : std::runtime_error(what), connectionFault_(connectionFault) {}
    bool connectionFault() const { return connectionFault_; }

private:
    bool connectionFault_;
};

// The request was cut short because the owner asked it to stop.
class HttpStopped : public std::runtime_error {
public:
    HttpStopped() : std::runtime_error("stopped") {}
};

// Blocking HTTP requests over one libcurl handle, so that the connection is kept between requests.
// For a worker thread: each call waits for its answer. A transfer that sees no byte for
// `stallSeconds` fails (a server that stops answering holds nobody for ever), and one whose owner
// raises `stop` ends within about a second with HttpStopped.
class HttpClient {
public:
    HttpClient(const std::atomic<bool>& stop, double stallSeconds);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body of a form post (fields URL-encoded), at most maxBytes long.
    std::string PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                         size_t maxBytes);
    // The body of a GET, at most maxBytes long.
    std::string Get(const std::string& url, size_t maxBytes);

    // Streams a GET from byte `from` on (a range request when from > 0) into `write`. `begin` hears,
    // before the first byte, where the body starts: `from`, or 0 when the server sends the whole
    // file instead. A body longer than maxBytes from its start is an error.
    void Fetch(const std::string& url, int64_t from, int64_t maxBytes, const std::function<void(int64_t start)>& begin,
               const std::function<void(const char* data, size_t size)>& write);

private:
    struct Transfer;
    void Perform(const std::string& url, Transfer& transfer);

    const std::atomic<bool>& stop_;
    double stallSeconds_;
    void* curl_;
};

}  // namespace eng
