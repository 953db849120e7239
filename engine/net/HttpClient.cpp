#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/RuntimeLibrary.h"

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

// libcurl is opened when the first client is made rather than linked: only patching talks to a
// server, and loading curl with what it pulls in (TLS, Kerberos, LDAP, SSH...) at every start cost
// a third of the dynamic loader's work.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_escape) easy_escape = nullptr;
    decltype(&curl_free) free = nullptr;
};

// The library, or why it cannot be used.
struct LoadedCurl {
    Curl api;
    std::string fault;
};

LoadedCurl LoadCurl() {
    LoadedCurl loaded;
    RuntimeLibrary library("libcurl.so.4", "libcurl could not be loaded");
    Curl& api = loaded.api;
    library.Resolve(api.global_init, "curl_global_init");
    library.Resolve(api.easy_init, "curl_easy_init");
    library.Resolve(api.easy_cleanup, "curl_easy_cleanup");
    library.Resolve(api.easy_setopt, "curl_easy_setopt");
    library.Resolve(api.easy_getinfo, "curl_easy_getinfo");
    library.Resolve(api.easy_perform, "curl_easy_perform");
    library.Resolve(api.easy_reset, "curl_easy_reset");
    library.Resolve(api.easy_strerror, "curl_easy_strerror");
    library.Resolve(api.easy_escape, "curl_easy_escape");
    library.Resolve(api.free, "curl_free");
    loaded.fault = library.fault();
    if (loaded.fault.empty() && api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) loaded.fault = "libcurl could not be initialised";
    return loaded;
}

// Loaded and set up once, before any handle (libcurl's global set-up is not thread-safe); the library
// stays loaded for the rest of the run.
const Curl& Api() {
    static const LoadedCurl loaded = LoadCurl();
    if (!loaded.fault.empty()) throw HttpError(loaded.fault, false);
    return loaded.api;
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
                Api().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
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
    curl_ = Api().easy_init();
    if (!curl_) throw HttpError("libcurl could not make a handle", false);
}

HttpClient::~HttpClient() { Api().easy_cleanup(Handle(curl_)); }

void HttpClient::Perform(const std::string& url, Transfer& t) {
    const Curl& api = Api();
    CURL* curl = Handle(curl_);
    t.curl = curl;
    t.stop = &stop_;
    const long stallMs = std::max(1L, std::lround(stallSeconds_ * 1000));
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Content comes over plain web addresses only, whatever an answer names.
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, stallMs);
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, (stallMs + 999) / 1000));
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, t.error);
    // Fewer, larger pieces for the writer: downloads are files of megabytes.
    api.easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = api.easy_perform(curl);
    // The handle keeps its connection for the next request, but none of this one's settings.
    api.easy_reset(curl);
    if (t.fault) std::rethrow_exception(t.fault);
    if (code == CURLE_ABORTED_BY_CALLBACK) throw HttpStopped();
    if (code != CURLE_OK)
        throw HttpError(url + ": " + (t.error[0] ? t.error : api.easy_strerror(code)), IsConnectionFault(code));
}

std::string HttpClient::PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                                 size_t maxBytes) {
    std::string form;
    for (const auto& [name, value] : fields) {
        char* escaped = Api().easy_escape(Handle(curl_), value.c_str(), static_cast<int>(value.size()));
        if (!form.empty()) form += '&';
        form += name + "=" + (escaped ? escaped : "");
        Api().free(escaped);
    }
    std::string body;
    const std::function<void(const char*, size_t)> write = [&](const char* data, size_t size) { body.append(data, size); };
    Transfer t(0, static_cast<int64_t>(maxBytes), nullptr, &write);
    Api().easy_setopt(Handle(curl_), CURLOPT_POSTFIELDS, form.c_str());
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
    if (from > 0) Api().easy_setopt(Handle(curl_), CURLOPT_RANGE, range.c_str());
    Perform(url, t);
    // An empty body calls no writer, but the reader still wants to know where it starts.
    if (!t.started && begin) begin(0);
}

}  // namespace eng
