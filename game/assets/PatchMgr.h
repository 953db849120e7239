#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/SingletonComponent.h"

namespace eng {
class HttpClient;
class Label;
}  // namespace eng

namespace FrameWork {

struct PatchSettings {
    std::string server;        // base address; non-empty switches patching on
    double stallSeconds = 10;  // how long a request may go without a byte before it is given up
};

// The first step of start-up: it may bring the content on the device up to date from a patch
// server, and it always ends by raising EID_PatchMgrOver, on which start-up goes on (1: up to date,
// 2: going on with the content there is). Without GameMgr.PatchMode or a patch server named by the
// launcher it reports the end at once, inside Init.
//
// All network and file work runs on one worker thread, so the frames go on while it downloads:
// the release copy, the version query, the manifest, then the files. The main thread only reads its
// counters to show the progress, and ends the step once the worker says it is done.
class PatchMgr : public SingletonComponent<PatchMgr> {
public:
    static constexpr const char* kTypeName = "PatchMgr";
    // Where the version service answers on a patch server.
    static constexpr const char* kVersionPath = "/patching/getVersionUrl";
    static constexpr const char* kManifestName = "mainfest.csv";
    // Answers larger than these are no version answer or manifest of ours.
    static constexpr size_t kMaxVersionAnswer = 64 * 1024;
    static constexpr size_t kMaxManifest = 4 * 1024 * 1024;
    static constexpr int64_t kMaxFileLength = int64_t{1} << 30;

    enum class EnumPatchMode { Null = 0, ReleaseList = 1, Release = 2, ReleaseOver = 3, PatchList = 4, Patching = 5, PatchOver = 6 };

    struct DownloadFileInfo {
        std::string fileName;
        int64_t fileLenghth = 0;  // the manifest's Length; 0 when it does not parse
        std::string md5;
        bool operator==(const DownloadFileInfo&) const = default;
    };
    // A manifest read by getData: rows keyed by their first cell, in file order.
    using ManifestRow = std::map<std::string, std::string>;
    using ManifestData = std::vector<std::pair<std::string, ManifestRow>>;

    // How this run reaches a patch server; the launcher sets it before the start scene loads.
    static void Configure(PatchSettings settings) { s_settings = std::move(settings); }

    std::atomic<EnumPatchMode> patchMode{EnumPatchMode::Null};
    std::atomic<bool> downloadStatus{false};
    std::atomic<int> index{0};
    std::atomic<int> downloadTotalCount{0};
    std::atomic<int64_t> TotalDownloadLength{0};
    std::atomic<int64_t> curTotalDownloadedLength{0};
    std::atomic<int64_t> curDownloadedLength{0};
    std::deque<DownloadFileInfo> DownloadFileInfoQueue;
    int linestart = 1;
    int rowstart = 1;
    std::string splitword = ",";
    std::string m_strResourceServerURL;
    std::string m_strPatchURL;
    std::string m_strZoneType;
    eng::Handle<eng::Label> PatchLabel;

    ~PatchMgr() override;
    void Init() override;
    void Dispose() override;
    void Update() override;
    void OnDestroy() override;

    void SetPatchLable(const std::string& text);
    std::string curDownloadFileName() const;
    // Blocks for at most `most` or until the worker has finished: headless runs pace their frames
    // with it while the download is real.
    void WaitForWorker(std::chrono::milliseconds most);

    ManifestData getData(const std::string& text) const;
    // Queues every file of `source` that `device` lacks, or has with another MD5, and every file
    // whose MD5 is empty; without a device manifest, every file.
    void QueueChanged(const ManifestData& source, const ManifestData* device);
    // The next file to fetch: the manifest goes back to the end while two others are still queued,
    // so that it is written after the files it describes.
    static DownloadFileInfo TakeNext(std::deque<DownloadFileInfo>& queue);

    static std::string m_strOsType() { return "0"; }

private:
    std::optional<ManifestData> ReadManifest(const std::filesystem::path& file);
    void Report(bool warning, std::string line);
    void FlushReports();
    void StartWorker(std::function<void()> body);
    void StopWorker();
    void Finish(int result, const std::string& why);
    void UpdateRoute(bool release);
    void ReadUpdateFile();
    void ReadFileList();
    void ReleaseToAndroid();
    void getVersionUrl(eng::HttpClient& http);
    void QueueMissing(const ManifestData& remote);
    void DownLoadPatchFiles(eng::HttpClient& http, const std::string& manifestText);
    bool FetchFile(eng::HttpClient& http, const DownloadFileInfo& file);
    void PauseAfterError();
    void SetCurrentFile(std::string name);
    void EndStep();

    static inline PatchSettings s_settings;
    PatchSettings settings_;  // this run's, taken at Init for the worker

    std::filesystem::path package_;    // the content the game ships with
    std::filesystem::path documents_;  // where patched files go
    std::thread worker_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;  // guards the fields below, shared with the worker
    std::condition_variable wake_;
    std::string currentFile_;
    std::vector<std::pair<bool, std::string>> reports_;  // log lines from the worker
    int result_ = 1;
    std::string resultWhy_;
    bool changed_ = false;  // some file was written: the catalog is read again
};

}  // namespace FrameWork
