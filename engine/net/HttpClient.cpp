#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace eng {
namespace {

CURL* Handle(void* curl) { return static_cast<CURL*>(curl); }

bool IsConnectionFault(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return true;
        default:
            return false;
    }
}

// libcurl's global set-up is not thread-safe: done once, before any handle.
void GlobalInit() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!done) throw HttpError("libcurl could not be initialised", false);
}

}  // namespace

struct HttpClient::Transfer {
    Transfer(int64_t from, int64_t maxBytes, const std::function<void(int64_t)>* begin,
             const std::function<void(const char*, size_t)>* write)
        : from(from), maxBytes(maxBytes), begin(begin), write(write) {}

    int64_t from;
    int64_t maxBytes;
    const std::function<void(int64_t)>* begin;
    const std::function<void(const char*, size_t)>* write;
    CURL* curl = nullptr;
    const std::atomic<bool>* stop = nullptr;
    bool started = false;
    int64_t received = 0;  // from the body's start
    std::exception_ptr fault;
    char error[CURL_ERROR_SIZE] = {};

    size_t Take(const char* data, size_t size) {
        try {
            if (!started) {
                long code = 0;
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
                // A server that ignores the range sends the whole file.
                received = code == 206 ? from : 0;
                started = true;
                if (begin) (*begin)(received);
            }
            received += static_cast<int64_t>(size);
            if (received > maxBytes)
                throw HttpError("the answer is longer than the " + std::to_string(maxBytes) + " bytes allowed", false);
            (*write)(data, size);
            return size;
        } catch (...) {
            fault = std::current_exception();
            return 0;
        }
    }

    static size_t OnData(char* data, size_t, size_t size, void* self) {
        return static_cast<Transfer*>(self)->Take(data, size);
    }
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(self)->stop->load() ? 1 : 0;
    }
};

HttpClient::HttpClient(const std::atomic<bool>& stop, double stallSeconds) : stop_(stop), stallSeconds_(stallSeconds) {
    GlobalInit();
    curl_ = curl_easy_init();
    if (!curl_) throw HttpError("libcurl could not make a handle", false);
}

HttpClient::~HttpClient() { curl_easy_cleanup(Handle(curl_)); }

void HttpClient::Perform(const std::string& url, Transfer& t) {
    CURL* curl = Handle(curl_);
    t.curl = curl;
    t.stop = &stop_;
    const long stallMs = std::max(1L, std::lround(stallSeconds_ * 1000));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Content comes over plain web addresses only, whatever an answer names.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, stallMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, (stallMs + 999) / 1000));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, t.error);
    // Fewer, larger pieces for the writer: downloads are files of megabytes.
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(curl);
    // The handle keeps its connection for the next request, but none of this one's settings.
    curl_easy_reset(curl);
    if (t.fault) std::rethrow_exception(t.fault);
    if (code == CURLE_ABORTED_BY_CALLBACK) throw HttpStopped();
    if (code != CURLE_OK)
        throw HttpError(url + ": " + (t.error[0] ? t.error : curl_easy_strerror(code)), IsConnectionFault(code));
}

std::string HttpClient::PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                                 size_t maxBytes) {
    std::string form;
    for (const auto& [name, value] : fields) {
        char* escaped = curl_easy_escape(Handle(curl_), value.c_str(), static_cast<int>(value.size()));
        if (!form.empty()) form += '&';
        form += name + "=" + (escaped ? escaped : "");
        curl_free(escaped);
    }
    std::string body;
    const std::function<void(const char*, size_t)> write = [&](const char* data, size_t size) { body.append(data, size); };
    Transfer t(0, static_cast<int64_t>(maxBytes), nullptr, &write);
    curl_easy_setopt(Handle(curl_), CURLOPT_POSTFIELDS, form.c_str());
    Perform(url, t);
    return body;
}

std::string HttpClient::Get(const std::string& url, size_t maxBytes) {
    std::string body;
    Fetch(url, 0, static_cast<int64_t>(maxBytes), {}, [&](const char* data, size_t size) { body.append(data, size); });
    return body;
}

void HttpClient::Fetch(const std::string& url, int64_t from, int64_t maxBytes,
                       const std::function<void(int64_t)>& begin,
                       const std::function<void(const char*, size_t)>& write) {
    Transfer t(from, maxBytes, begin ? &begin : nullptr, &write);
    const std::string range = std::to_string(from) + "-";
    if (from > 0) curl_easy_setopt(Handle(curl_), CURLOPT_RANGE, range.c_str());
    Perform(url, t);
    // An empty body calls no writer, but the reader still wants to know where it starts.
    if (!t.started && begin) begin(0);
}

}  // namespace eng
