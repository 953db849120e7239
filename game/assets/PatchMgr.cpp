/*
 * Brings the documents folder in line with a manifest from a patch server, then lets start-up go
 * on. Init either ends the step at once or starts the worker on UpdateRoute: an optional copy out
 * of the package, the version query, the manifest, a comparison with the device's manifest, then
 * the downloads one after another. The worker leaves its outcome through Finish; Update notices
 * the flag and EndStep joins the thread before it reads the outcome and raises the event. Counters
 * cross between the threads as atomics, while the file name, log lines and outcome go under
 * mutex_. The device's manifest is written last, and not after a failure, so an unfinished run is
 * compared afresh next time.
 */
#include "game/assets/PatchMgr.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentFile.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Md5.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"
#include "game/assets/FileSystem.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"

namespace FrameWork {
namespace {

namespace fs = std::filesystem;

// Where the game looks for its patch server when the content turns patching on and neither
// updateurl.csv nor the launcher names one.
constexpr const char* kDefaultServer = "http://127.0.0.1:6186";
// Read from the package folder. Despite the ending, its whole trimmed text is taken as one
// address.
constexpr const char* kUpdateUrlFile = "updateurl.csv";
// A partial download waits beside its file under this suffix until it is complete and verified.
constexpr const char* kPartSuffix = ".part";
// How long the worker rests after an HTTP error that concerns a single file, before it tries the
// next one.
constexpr auto kPauseAfterError = std::chrono::milliseconds(1000);

// getData starts at the column-name line by default, so that line comes out as a row keyed
// "FileName". Such heading rows are dropped here, or they would be queued as files.
bool IsConsumerSkipped(const std::string& key) { return key == "FileName" || key == "string"; }

// Gives at least one cell, even for an empty line, so callers may use cell 0 unchecked. Empty
// cells are kept: "a,,b" gives "a", "", "b". Quotes have no special meaning.
std::vector<std::string> SplitCells(const std::string& line, char separator) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1)
        cells.push_back(line.substr(start, at - start));
    cells.push_back(line.substr(start));
    return cells;
}

// The whole text must be a number: "12" gives 12, but "", "12 " and a value too big for 64 bits
// give 0. "-5" does parse, and FetchFile refuses it later by its range check.
int64_t ParseLength(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end ? value : 0;
}

// A missing column reads as empty text, so a row without an MD5 cell is treated like one whose MD5
// is empty.
std::string Cell(const PatchMgr::ManifestRow& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

// Compares whole path steps, not characters: "/data/docs2/a" is not inside "/data/docs", although
// the text begins alike. Both paths must already have their links resolved.
bool IsInside(const fs::path& root, const fs::path& file) {
    return std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

// The file a manifest name stands for inside root. Names come from a server: an absolute name, a
// ".." step or a link that leads out is refused before anything is written.
fs::path Confined(const fs::path& root, const std::string& name) {
    // This first check works on the name alone, before the disk is looked at. An empty name is
    // refused too, since it would stand for the root folder itself.
    const fs::path relative(name);
    if (name.empty() || relative.has_root_path() ||
        std::any_of(relative.begin(), relative.end(), [](const fs::path& step) { return step == ".."; }))
        throw std::runtime_error("'" + name + "' names a file outside the documents folder");
    const fs::path file = root / relative;
    // weakly_canonical resolves links in the part of the path that exists and keeps the rest as it
    // is, so it also works for files that have yet to be downloaded.
    fs::path realRoot = fs::weakly_canonical(root);
    // "dir/" keeps an empty last step, which no file inside it shares.
    if (!realRoot.has_filename()) realRoot = realRoot.parent_path();
    // The partial file is checked as well as the target, because it is the one opened for writing
    // and could itself be a link.
    for (const fs::path& candidate : {file, fs::path(file.string() + kPartSuffix)})
        if (!IsInside(realRoot, fs::weakly_canonical(candidate)))
            throw std::runtime_error("'" + name + "' leads outside the documents folder through a link");
    return file;
}

// "scheme://host:port" of an address.
std::string Origin(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    return url.substr(0, url.find('/', scheme + 3));
}

// Callers append a path that starts with a slash, so one left here would be doubled.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// What ReadVersionAnswer hands on: patchUrl is absolute and has no slash at its end, and an empty
// manifestMd5 means that the manifest's digest is not compared.
struct VersionAnswer {
    std::string patchUrl;
    std::string manifest;
    std::string manifestMd5;
};

// The version service's answer: {"patch_url": "...", "manifest": "mainfest.csv", "manifest_md5": "..."},
// the patch address either absolute or a path on the service's own host.
VersionAnswer ReadVersionAnswer(const std::string& body, const std::string& serviceUrl) {
    nlohmann::json answer;
    try {
        answer = nlohmann::json::parse(body);
    } catch (const nlohmann::json::parse_error&) {
        throw std::runtime_error("the version answer is not JSON");
    }
    // A value that is not text counts as missing. A null fallback marks the key as required, so
    // its absence throws; the other keys take their fallback.
    auto text = [&](const char* key, const char* fallback) {
        auto it = answer.is_object() ? answer.find(key) : answer.end();
        if (answer.is_object() && it != answer.end() && it->is_string()) return it->get<std::string>();
        if (fallback) return std::string(fallback);
        throw std::runtime_error(std::string("the version answer has no \"") + key + "\" text");
    };
    VersionAnswer read{text("patch_url", nullptr), text("manifest", PatchMgr::kManifestName), text("manifest_md5", "")};
    if (read.patchUrl.starts_with("/"))
        read.patchUrl = Origin(serviceUrl) + read.patchUrl;
    else if (!read.patchUrl.starts_with("http://") && !read.patchUrl.starts_with("https://"))
        throw std::runtime_error("the version answer's patch_url '" + read.patchUrl + "' is no web address");
    read.patchUrl = WithoutTrailingSlash(read.patchUrl);
    return read;
}

// A partial download open for appending.
class PartFile {
public:
    // "ab" keeps the bytes of an earlier run and adds to them, while "wb" starts with an empty
    // file.
    PartFile(const fs::path& path, bool append) : path_(path), file_(std::fopen(path.c_str(), append ? "ab" : "wb")) {
        if (!file_) Fail("cannot be opened for writing");
        // The buffer of 2^18 bytes has to be set before the first read or write on the stream.
        // Data may therefore sit in memory until Close.
        std::setvbuf(file_, nullptr, _IOFBF, 1 << 18);
    }
    // Closes the file when an exception cuts the download short. After Close the pointer is null
    // and nothing happens here.
    ~PartFile() {
        if (file_) std::fclose(file_);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    void Write(const char* data, size_t size) {
        if (std::fwrite(data, 1, size, file_) != size) Fail("cannot be written");
    }
    // Flushing comes first: bytes still in the buffer would otherwise land in the file after it
    // was cut to length 0.
    void Restart() {
        if (std::fflush(file_) != 0 || ::ftruncate(::fileno(file_), 0) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)
            Fail("cannot be emptied");
    }
    void Close() {
        const bool ok = std::fflush(file_) == 0;
        const bool closed = std::fclose(file_) == 0;
        // fclose gives up the stream even when it fails, so the pointer is cleared before Fail can
        // throw; the destructor would otherwise close it a second time.
        file_ = nullptr;
        if (!ok || !closed) Fail("cannot be saved");
    }

private:
    // Reads errno, so it has to be called before another library call can change it.
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error("'" + path_.string() + "' " + what + ": " + std::strerror(errno));
    }

    fs::path path_;
    std::FILE* file_;
};

}  // namespace

// Destroying a std::thread that is still joinable ends the program, so the worker is joined first.
PatchMgr::~PatchMgr() { StopWorker(); }

// An absent manifest and an unreadable one both give nullopt, and only the second is reported. For
// the device's manifest, QueueChanged then takes every file of the source.
std::optional<PatchMgr::ManifestData> PatchMgr::ReadManifest(const fs::path& file) {
    try {
        auto text = eng::ReadFile(file);
        if (!text) return std::nullopt;
        return getData(*text);
    } catch (const std::exception& e) {
        Report(true, "PatchMgr: " + file.string() + ": " + e.what() + "; every file is fetched again");
        return std::nullopt;
    }
}

// The log is the main thread's: the worker's lines wait for the next frame.
void PatchMgr::Report(bool warning, std::string line) {
    std::lock_guard lock(mutex_);
    reports_.emplace_back(warning, std::move(line));
}

void PatchMgr::FlushReports() {
    std::vector<std::pair<bool, std::string>> reports;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: the lines are logged after it is released, so the worker
        // does not wait for the log.
        reports.swap(reports_);
    }
    for (const auto& [warning, line] : reports) warning ? eng::log::Warning(line) : eng::log::Error(line);
}

void PatchMgr::Init() {
    eng::Prefs* prefs = eng::Engine::Get().prefs();
    // Read here on the main thread and later sent with the version query; "0" stands in when there
    // is no stored zone.
    m_strZoneType = prefs && prefs->HasKey("zone_type") ? prefs->GetString("zone_type") : "0";
    eng::log::Warning("!!!!!!!!!!!!");
    const GameMgr& game = GameMgr::Instance();
    if (!game.PatchMode && s_settings.server.empty()) {
        patchMode = EnumPatchMode::PatchOver;
        EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_PatchMgrOver, 1));
        Dispose();
    } else if (eng::Engine::Get().options().documentsDir.empty()) {
        eng::log::Warning("PatchMgr: there is no documents folder to patch; starting with the content there is");
        patchMode = EnumPatchMode::PatchOver;
        EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_PatchMgrOver, 2));
        Dispose();
    } else {
        // The paths, address and settings are filled in before the thread starts, so the worker
        // can read them without a lock.
        package_ = FileSystem::PackagePath();
        // parent_path drops the last step, which for a path ending in a slash is the empty one:
        // "/data/docs/" gives "/data/docs".
        documents_ = fs::path(FileSystem::LocalDocumentPath()).parent_path();
        m_strResourceServerURL = std::string(kDefaultServer) + kVersionPath;
        // The worker uses this copy, so a later call of Configure does not touch the settings of a
        // run in progress.
        settings_ = s_settings;
        const bool release = game.AndriodRleaseMode;
        StartWorker([this, release] { UpdateRoute(release); });
    }
    SingletonComponent<PatchMgr>::Init();
}

// The flags are reset before the thread exists, since a short body could finish at once and its
// downloadStatus would then be overwritten.
void PatchMgr::StartWorker(std::function<void()> body) {
    stop_ = false;
    downloadStatus = false;
    worker_ = std::thread([this, body = std::move(body)] {
        // An exception that left the thread function would end the program. A requested stop is
        // swallowed, and other standard exceptions become result 2 with their text as the reason.
        try {
            body();
        } catch (const eng::HttpStopped&) {
            // Dispose asked: nobody waits for the end any more.
        } catch (const std::exception& e) {
            Finish(2, e.what());
        }
    });
}

// May be called repeatedly: after the first join the thread is no longer joinable. It belongs to
// the main thread, as the worker cannot join itself.
void PatchMgr::StopWorker() {
    stop_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PatchMgr::Finish(int result, const std::string& why) {
    {
        // The outcome is stored before downloadStatus is raised, and all of it under the mutex
        // that WaitForWorker holds while it tests the flag, so the notification cannot slip in
        // between its test and its sleep.
        std::lock_guard lock(mutex_);
        result_ = result;
        resultWhy_ = why;
        patchMode = EnumPatchMode::PatchOver;
        downloadStatus = true;
    }
    wake_.notify_all();
}

void PatchMgr::WaitForWorker(std::chrono::milliseconds most) {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping, so a worker that has already finished costs no
    // wait.
    wake_.wait_for(lock, most, [this] { return downloadStatus.load() || stop_.load(); });
}

// Runs on the worker. The copy out of the package comes first because it needs no network, and the
// device's manifest is read again after it.
void PatchMgr::UpdateRoute(bool release) {
    ReadUpdateFile();
    if (release) {
        ReadFileList();
        ReleaseToAndroid();
    }
    // Comes after ReadUpdateFile so that the launcher's server wins over updateurl.csv, which in
    // turn has replaced the built-in address.
    if (!settings_.server.empty()) m_strResourceServerURL = WithoutTrailingSlash(settings_.server) + kVersionPath;
    eng::HttpClient http(stop_, settings_.stallSeconds);
    getVersionUrl(http);
}

void PatchMgr::ReadUpdateFile() {
    try {
        if (auto text = eng::ReadFile(package_ / kUpdateUrlFile)) {
            std::string url(eng::WithoutBom(*text));
            // With nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the whole
            // text is erased. The empty address then makes getVersionUrl finish without asking a
            // server.
            url.erase(url.find_last_not_of(" \t\r\n") + 1);
            m_strResourceServerURL = url;
        }
    } catch (const std::exception& e) {
        Report(true, std::string("PatchMgr: ") + e.what() + "; the built-in version service is asked");
    }
}

// Queues what the package has and the device lacks or holds with another MD5. Without a readable
// package manifest the queue stays empty and ReleaseToAndroid has nothing to copy.
void PatchMgr::ReadFileList() {
    auto package = ReadManifest(package_ / kManifestName);
    if (!package) return;
    auto device = ReadManifest(documents_ / kManifestName);
    FileSystem::CreateDirIfNotExist(documents_.string());
    QueueChanged(*package, device ? &*device : nullptr);
}

// Empties the queue unless it is stopped, which leaves it free for the downloads that
// getVersionUrl queues. A file that fails is reported and passed over, and the rest go on.
void PatchMgr::ReleaseToAndroid() {
    FileSystem::CreateDirIfNotExist(documents_.string());
    patchMode = EnumPatchMode::Release;
    while (!DownloadFileInfoQueue.empty() && !stop_) {
        const DownloadFileInfo file = DownloadFileInfoQueue.front();
        DownloadFileInfoQueue.pop_front();
        if (IsConsumerSkipped(file.fileName)) continue;
        SetCurrentFile(file.fileName);
        try {
            const fs::path target = Confined(documents_, file.fileName);
            auto bytes = eng::ReadFile(package_ / fs::path(file.fileName));
            if (!bytes) continue;  // listed but not packed: nothing to release
            fs::create_directories(target.parent_path());
            eng::WriteFileAtomically(target, *bytes);
            // EndStep reads this flag under the same lock to decide whether the catalog must be
            // loaded again.
            std::lock_guard lock(mutex_);
            changed_ = true;
        } catch (const std::exception& e) {
            Report(false, std::string("PatchMgr: the release copy skips a file: ") + e.what());
        }
    }
}

// Fetches the version answer and the manifest, then queues and downloads. Errors here are rethrown
// with the stage in their text, and StartWorker's handler turns them into result 2.
void PatchMgr::getVersionUrl(eng::HttpClient& http) {
    patchMode = EnumPatchMode::PatchList;
    // With no address there is nobody to ask, which counts as being up to date.
    if (m_strResourceServerURL.empty()) {
        Finish(1, "");
        return;
    }
    VersionAnswer answer;
    try {
        answer = ReadVersionAnswer(http.PostForm(m_strResourceServerURL,
                                                 {{"zone_type", m_strZoneType}, {"os_type", m_strOsType()}},
                                                 kMaxVersionAnswer),
                                   m_strResourceServerURL);
    } catch (const eng::HttpError& e) {
        throw std::runtime_error(std::string("the version query failed: ") + e.what());
    }
    m_strPatchURL = answer.patchUrl;
    // No slash is put between the platform path and the name, so the platform path has to bring
    // its own.
    const std::string manifestUrl = m_strPatchURL + "/" + FileSystem::PlatformPath() + answer.manifest;
    std::string text;
    try {
        // Called for its exception only: a manifest name that would lead outside the documents
        // folder ends the run before anything is requested.
        Confined(documents_, answer.manifest);
        text = http.Get(manifestUrl, kMaxManifest);
    } catch (const eng::HttpError& e) {
        throw std::runtime_error(std::string("the manifest could not be fetched: ") + e.what());
    }
    // The digest is taken over the text as received, before parsing. The comparison is exact, so
    // the letter case of the hex digits matters.
    if (!answer.manifestMd5.empty() && eng::Md5Hex(text) != answer.manifestMd5)
        throw std::runtime_error("the manifest " + manifestUrl + " does not match the version answer's MD5");
    ManifestData remote;
    try {
        remote = getData(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(manifestUrl + ": " + e.what());
    }
    auto device = ReadManifest(documents_ / kManifestName);
    // The package comparison may have added its lengths already; the progress shown for the
    // downloads has to start from 0.
    TotalDownloadLength = 0;
    // QueueChanged has to run first, because QueueMissing passes over the files that are already
    // queued.
    QueueChanged(remote, device ? &*device : nullptr);
    QueueMissing(remote);
    DownLoadPatchFiles(http, text);
}

void PatchMgr::DownLoadPatchFiles(eng::HttpClient& http, const std::string& manifestText) {
    patchMode = EnumPatchMode::Patching;
    // Taken before the loop shrinks the queue. The manifest's own row is included if it has one,
    // and index counts it as well.
    downloadTotalCount = static_cast<int>(DownloadFileInfoQueue.size());
    int failed = 0;
    std::string why;
    while (!DownloadFileInfoQueue.empty()) {
        if (stop_) throw eng::HttpStopped();
        const DownloadFileInfo file = TakeNext(DownloadFileInfoQueue);
        SetCurrentFile(file.fileName);
        ++index;
        // The device's manifest is the one just read, recorded once every file it lists is in.
        if (file.fileName == kManifestName) continue;
        try {
            // A false result has already been reported by FetchFile, so it is just counted here.
            if (!FetchFile(http, file)) ++failed;
        } catch (const eng::HttpStopped&) {
            throw;
        } catch (const eng::HttpError& e) {
            // Only the connection's faults come this far: the server is gone, and the files left
            // would each wait for it in vain.
            Report(false, std::string("PatchMgr: ") + e.what());
            // The current file and those still queued all count as failed: a fault on the 4th of
            // 10 leaves 6 in the queue and adds 7.
            failed += 1 + static_cast<int>(DownloadFileInfoQueue.size());
            DownloadFileInfoQueue.clear();
            why = "the patch server stopped answering; ";
        } catch (const std::exception& e) {
            Report(false, std::string("PatchMgr: '") + file.fileName + "' could not be brought up to date: " + e.what());
            ++failed;
        }
    }
    // After a failure the old manifest stays, so the next run finds the same differences; files
    // that did arrive are then recognised in place by FetchFile when they have an MD5. Recording
    // the new manifest early would make QueueChanged skip the failed files.
    if (failed == 0) {
        eng::WriteFileAtomically(documents_ / kManifestName, manifestText);
        Finish(1, "");
        return;
    }
    Finish(2, why + std::to_string(failed) + " of " + std::to_string(downloadTotalCount.load()) +
                  " files could not be brought up to date");
}

// Takes one file through a fixed order: check the row, accept a matching copy in place, resume or
// start the partial file, verify it, and rename it over the target. Until the rename the old copy
// is untouched. Returns false for a fault of this file, and throws when the connection itself
// fails.
bool PatchMgr::FetchFile(eng::HttpClient& http, const DownloadFileInfo& file) {
    const std::string& name = file.fileName;
    fs::path target;
    try {
        target = Confined(documents_, name);
        // Such a row offers nothing to verify a download against. Length 0 with an MD5 passes and
        // stands for an empty file.
        if (file.fileLenghth <= 0 && file.md5.empty()) throw std::runtime_error("'" + name + "' has neither MD5 nor Length");
        if (file.fileLenghth < 0 || file.fileLenghth > kMaxFileLength)
            throw std::runtime_error("'" + name + "' has a Length outside 0 to 2^30");
        fs::create_directories(target.parent_path());
    } catch (const std::exception& e) {
        Report(false, std::string("PatchMgr: the manifest row is refused: ") + e.what());
        return false;
    }
    // The size is compared before the digest, so a file of the wrong length is rejected without
    // being read.
    auto verifies = [&](const fs::path& path) {
        std::error_code ec;
        return fs::is_regular_file(path, ec) && static_cast<int64_t>(fs::file_size(path, ec)) == file.fileLenghth &&
               !ec && (file.md5.empty() || eng::Md5HexOfFile(path) == file.md5);
    };
    // A copy in place from a run that ended before it recorded the manifest needs no second download.
    if (!file.md5.empty() && verifies(target)) {
        // Counted as if downloaded, because its length is already in TotalDownloadLength.
        curTotalDownloadedLength += file.fileLenghth;
        return true;
    }
    const fs::path part = target.string() + kPartSuffix;
    std::error_code ec;
    int64_t present = fs::is_regular_file(part, ec) ? static_cast<int64_t>(fs::file_size(part, ec)) : 0;
    // A part longer than the manifest's Length cannot be the beginning of this file, so it is
    // started over.
    if (ec || present > file.fileLenghth) present = 0;
    curDownloadedLength = present;
    curTotalDownloadedLength += present;
    // Digested as it arrives, so that a fresh file is not read a second time; a resumed one is
    // digested whole once complete.
    eng::Md5 digest;
    // True while digest covers the file from its first byte. For a resumed part it is false, since
    // the earlier bytes did not pass through digest.
    bool digested = present == 0;
    {
        PartFile out(part, present > 0);
        // A part that already has its full length needs no request and goes straight to
        // verification. So does a file of length 0, for which opening the part has created the
        // empty file.
        if (present < file.fileLenghth) {
            const std::string url = m_strPatchURL + "/" + FileSystem::PlatformPath() + name;
            try {
                http.Fetch(
                    url, present, file.fileLenghth,
                    [&](int64_t start) {
                        // The data may begin elsewhere than at the requested offset; the part is
                        // then emptied and the digest and counters go back. With 400 of 1000 bytes
                        // present, the 400 added to the total are taken off again, so the full
                        // 1000 that follow are counted once.
                        if (start == present) return;
                        out.Restart();
                        digest.Reset();
                        digested = true;
                        curTotalDownloadedLength -= present;
                        curDownloadedLength = 0;
                        present = 0;
                    },
                    [&](const char* data, size_t size) {
                        out.Write(data, size);
                        if (digested) digest.Update(data, size);
                        curDownloadedLength += static_cast<int64_t>(size);
                        curTotalDownloadedLength += static_cast<int64_t>(size);
                    });
            } catch (const eng::HttpError& e) {
                // The part stays: a later run resumes it.
                if (e.connectionFault()) throw;
                // An error other than a connection fault concerns this file alone, so the worker
                // rests briefly and the caller goes on with the next one.
                Report(false, std::string("PatchMgr: ") + e.what());
                PauseAfterError();
                return false;
            }
        }
        // Must come before the checks below, which look at the file on disk while the last bytes
        // may still be in the buffer.
        out.Close();
    }
    std::error_code sizeError;
    const bool complete = static_cast<int64_t>(fs::file_size(part, sizeError)) == file.fileLenghth && !sizeError;
    // Uses the running digest when it covers the whole file and reads the part from disk
    // otherwise. With an empty MD5 the length alone decides.
    const bool matches = complete && (file.md5.empty() || (digested ? digest.Hex() : eng::Md5HexOfFile(part)) == file.md5);
    if (!matches) {
        Report(false, "PatchMgr: '" + name + "' does not match its manifest row (MD5 " + file.md5 + ", Length " +
                        std::to_string(file.fileLenghth) + "); discarded, the copy there was is kept");
        // A part left here would be taken up by the next run, which would build on the same wrong
        // bytes.
        fs::remove(part, ec);
        return false;
    }
    // Part and target share a folder, so the rename replaces the old copy in one step and readers
    // do not meet a half-written file.
    fs::rename(part, target);
    std::lock_guard lock(mutex_);
    changed_ = true;
    return true;
}

void PatchMgr::PauseAfterError() {
    std::unique_lock lock(mutex_);
    // Waits on wake_ instead of sleeping, so that StopWorker can cut the pause short.
    wake_.wait_for(lock, kPauseAfterError, [this] { return stop_.load(); });
}

void PatchMgr::SetCurrentFile(std::string name) {
    // Progress of the new file starts at 0; FetchFile raises it when it finds a part to resume.
    curDownloadedLength = 0;
    std::lock_guard lock(mutex_);
    currentFile_ = std::move(name);
}

std::string PatchMgr::curDownloadFileName() const {
    // Returns a copy made under the lock, since the worker may replace the name while the main
    // thread builds its label.
    std::lock_guard lock(mutex_);
    return currentFile_;
}

// The queue must not be empty. From manifest, a, b the manifest moves to the back and a is
// returned, then b, then the manifest. From manifest, a just one other is left, so the manifest is
// returned at once.
PatchMgr::DownloadFileInfo PatchMgr::TakeNext(std::deque<DownloadFileInfo>& queue) {
    DownloadFileInfo next = queue.front();
    queue.pop_front();
    if (next.fileName == kManifestName && queue.size() >= 2) {
        queue.push_back(std::move(next));
        next = queue.front();
        queue.pop_front();
    }
    return next;
}

void PatchMgr::QueueChanged(const ManifestData& source, const ManifestData* device) {
    // nullopt for a file the device does not list compares unequal to any text, so such a file is
    // queued below.
    auto deviceMd5 = [&](const std::string& key) -> std::optional<std::string> {
        if (!device) return std::nullopt;
        auto it = std::find_if(device->begin(), device->end(), [&](const auto& row) { return row.first == key; });
        if (it == device->end()) return std::nullopt;
        return Cell(it->second, "MD5");
    };
    for (const auto& [key, row] : source) {
        if (IsConsumerSkipped(key)) continue;
        const std::string md5 = Cell(row, "MD5");
        if (!md5.empty() && deviceMd5(key) == md5) continue;
        const int64_t length = ParseLength(Cell(row, "Length"));
        DownloadFileInfoQueue.push_back({key, length, md5});
        // Adds to the running total without resetting it, so a caller that wants a fresh total
        // clears it first.
        TotalDownloadLength += length;
    }
}

// Downloads are renamed into place without waiting for the disk each (that costs more than the
// download itself), so a power loss can leave a listed file short or empty, and a player can delete
// one. Either is fetched again: the sizes are cheap to check.
void PatchMgr::QueueMissing(const ManifestData& remote) {
    for (const auto& [key, row] : remote) {
        if (IsConsumerSkipped(key) || key == kManifestName) continue;
        // A file queued by QueueChanged would otherwise be fetched, and its length counted, twice.
        if (std::any_of(DownloadFileInfoQueue.begin(), DownloadFileInfoQueue.end(),
                        [&](const DownloadFileInfo& f) { return f.fileName == key; }))
            continue;
        const int64_t length = ParseLength(Cell(row, "Length"));
        std::error_code ec;
        const fs::path file = documents_ / fs::path(key);
        if (fs::is_regular_file(file, ec) && static_cast<int64_t>(fs::file_size(file, ec)) == length && !ec) continue;
        DownloadFileInfoQueue.push_back({key, length, Cell(row, "MD5")});
        TotalDownloadLength += length;
    }
}

// The first line is skipped and the second names the columns. Under "FileName,MD5,Length" the line
// "a.bin,abc,12" becomes the key "a.bin" with MD5 "abc" and Length "12". Throws if the column line
// is missing or lacks a needed name.
PatchMgr::ManifestData PatchMgr::getData(const std::string& text) const {
    std::vector<std::string> lines;
    std::istringstream in{std::string(eng::WithoutBom(text))};
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first blank line ends the manifest, and what follows is ignored. The carriage return
        // is removed before this test, so a blank line with Windows line ends counts too.
        if (line.empty()) break;
        lines.push_back(std::move(line));
    }
    const char separator = splitword.empty() ? ',' : splitword[0];
    if (lines.size() < 2) throw std::runtime_error("the manifest has no column-name line");
    const std::vector<std::string> names = SplitCells(lines[1], separator);
    // Skipping the first name is valid because SplitCells returns at least one cell.
    const bool hasColumns = std::find(names.begin() + 1, names.end(), "MD5") != names.end() &&
                            std::find(names.begin() + 1, names.end(), "Length") != names.end();
    if (names[0] != "FileName" || !hasColumns)
        throw std::runtime_error("the manifest's column names must start with FileName and hold MD5 and Length");
    ManifestData rows;
    for (size_t i = static_cast<size_t>(linestart); i < lines.size(); ++i) {
        const std::vector<std::string> cells = SplitCells(lines[i], separator);
        const std::string& key = cells[0];
        if (key.empty()) continue;
        // When a file is listed twice the first row wins.
        if (std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.first == key; })) continue;
        ManifestRow row;
        for (size_t k = static_cast<size_t>(rowstart); k < cells.size(); ++k) {
            // Cells beyond the named columns share the empty name, and emplace keeps the first
            // value stored under a name.
            const std::string name = k < names.size() ? names[k] : std::string();
            if (k == 1 && name.empty()) continue;
            row.emplace(name, cells[k]);
        }
        rows.emplace_back(key, std::move(row));
    }
    return rows;
}

void PatchMgr::SetPatchLable(const std::string& text) {
    // The handle gives null once the label is gone, and the text is then dropped.
    if (eng::Label* label = PatchLabel.get()) label->text = text;
}

void PatchMgr::Update() {
    FlushReports();
    const EnumPatchMode mode = patchMode;
    if (mode == EnumPatchMode::Null) return;
    // Finish sets PatchOver before it raises downloadStatus, so Release beside a raised flag is a
    // mode read just before the finish; the next frame ends the step.
    if (downloadStatus && mode != EnumPatchMode::Release) {
        EndStep();
        return;
    }
    // The label text is rebuilt on every fifth frame only; the end of the work is noticed on any
    // frame because it is tested above.
    if (eng::Engine::Get().time().frameCount() % 5 != 0) return;
    // The shipped font has Latin letters only, so the texts on screen are English.
    switch (mode) {
        case EnumPatchMode::Release:
            SetPatchLable("Unpacking content: " + curDownloadFileName());
            break;
        case EnumPatchMode::PatchList:
            SetPatchLable("Checking for updates...");
            break;
        case EnumPatchMode::Patching:
            SetPatchLable("Downloading: " + curDownloadFileName() + "\nDownloaded: " +
                          std::to_string(curTotalDownloadedLength.load()) + "/" +
                          std::to_string(TotalDownloadLength.load()) + "\nFiles: " + std::to_string(index.load()) +
                          "/" + std::to_string(downloadTotalCount.load()) + "\n");
            break;
        default:
            break;
    }
}

void PatchMgr::EndStep() {
    // Lowered first so that a later Update does not end the step again.
    downloadStatus = false;
    SetPatchLable("Update complete...");
    // Once the thread is joined nothing more can be reported, so the flush after it picks up the
    // worker's last lines.
    StopWorker();
    FlushReports();
    eng::log::Warning("End DownLoadPatchFiles Thread");
    int result = 1;
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        result = result_;
        changed = changed_;
        if (result != 1) eng::log::Warning("PatchMgr: " + resultWhy_ + "; starting with the content on this device");
    }
    // The catalog lists files by folder: files the patch added are found only by reading it again.
    if (changed) {
        // Reloaded before the event is raised, so that the listeners that carry start-up on find
        // the patched files.
        eng::Engine& engine = eng::Engine::Get();
        engine.assets().LoadCatalog(engine.options().contentDir, engine.patchedDir());
    }
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_PatchMgrOver, result));
    Dispose();
}

// The worker uses this object's members, so it has to end before the component goes away.
void PatchMgr::OnDestroy() { StopWorker(); }

void PatchMgr::Dispose() {
    // The queue has no lock of its own and belongs to the worker while it runs, so the join must
    // come before the clear below. When Init ends the step at once there is no thread, and this
    // merely sets the stop flag.
    StopWorker();
    FlushReports();
    DownloadFileInfoQueue.clear();
    if (eng::Label* label = PatchLabel.get()) label->text.clear();
    PatchLabel.reset();
    patchMode = EnumPatchMode::Null;
    SingletonComponent<PatchMgr>::Dispose();
}

}  // namespace FrameWork
