#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/GameComponents.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "game/assets/PatchMgr.h"
#include "tests/app/PatchServer.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 200;
constexpr size_t kFileSize = (50u << 20) / kFiles;  // 50 MB in all

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A 50 MB patch of 200 files built by make_patch.py and served by scripts/patch-server, made once.
struct Patch {
    Patch() {
        std::mt19937 random(1);
        std::string bytes(kFileSize, '\0');
        for (int i = 0; i < kFiles; ++i) {
            for (char& c : bytes) c = static_cast<char>(random());
            const fs::path file = dir / "src" / ("f" + std::to_string(i / 20)) / ("file" + std::to_string(i) + ".bin");
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << bytes;
        }
        const std::string make = "python3 " BRINDLEWICK_SOURCE_DIR "/tools/make_patch.py " + (dir / "src").string() +
                                 " " + (dir / "out").string() + " >/dev/null";
        if (std::system(make.c_str()) != 0) throw std::runtime_error("make_patch.py failed");
        server.Start();
    }
    TempDir dir;
    PatchServer server{dir / "out", dir / "access.log"};
};

Patch& SharedPatch() {
    static Patch patch;
    return patch;
}

// The same 200 files fetched by one curl run, one after the other over one connection, as the
// game's downloader fetches them.
double CurlSeconds(Patch& patch) {
    const fs::path target = patch.dir / "curl";
    fs::remove_all(target);
    std::string command = "curl -s --fail --create-dirs";
    for (const auto& entry : fs::recursive_directory_iterator(patch.dir / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), patch.dir / "src").generic_string();
        command += " -o " + (target / name).string() + " " + patch.server.url() + "/AssetsAndroid/" + name;
    }
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("curl failed");
    return Seconds(Clock::now() - start);
}

// The game's start scene with patching on against the patch, frames paced at 30 per second as the
// window paces them, until the download has ended.
struct GameRun {
    double seconds = 0;       // from the patch step's start to the worker's end
    double maxFrameMs = 0;    // the longest main-thread frame while the worker ran
    double meanFrameMs = 0;
    double disposeMs = -1;    // how long Dispose took, when the run was cut short
};

GameRun RunGame(const std::string& server, int disposeAfterFrames = -1) {
    TempDir data;
    eng::log::SetQuiet(true);
    eng::Engine engine({.contentDir = BRINDLEWICK_SOURCE_DIR "/content", .documentsDir = (data / "documents").string(),
                        .now = 1'700'000'000, .headless = true, .seed = 1});
    brindlewick::RegisterGameComponents(engine.registry());
    FrameWork::PatchMgr::Configure({.server = server, .stallSeconds = 10});
    engine.assets().LoadCatalog(engine.options().contentDir, engine.patchedDir());
    engine.assets().LoadScene("Start", [] {});
    GameRun run;
    int frames = 0;
    double total = 0;
    const auto start = Clock::now();
    for (bool started = false;; started = true) {
        FrameWork::PatchMgr* patch = FrameWork::PatchMgr::Existing();
        if (started && (!patch || patch->downloadStatus)) break;
        if (patch && frames == disposeAfterFrames) {
            const auto before = Clock::now();
            patch->Dispose();
            run.disposeMs = Seconds(Clock::now() - before) * 1000;
            break;
        }
        const auto frameStart = Clock::now();
        engine.StepFixed();
        const double ms = Seconds(Clock::now() - frameStart) * 1000;
        if (patch) {
            run.maxFrameMs = std::max(run.maxFrameMs, ms);
            total += ms;
            ++frames;
            patch->WaitForWorker(std::chrono::milliseconds(33));
        }
    }
    run.seconds = Seconds(Clock::now() - start);
    run.meanFrameMs = frames ? total / frames : 0;
    FrameWork::PatchMgr::Configure({});
    return run;
}

// 50 MB in 200 files over loopback: the game's download (verified, written beside and renamed, each
// file flushed to disk) against curl alone. ratio = game MB/s over curl's.
void BM_PatchDownload50MB(benchmark::State& state) {
    Patch& patch = SharedPatch();
    double curl = 0, game = 0, maxFrame = 0, meanFrame = 0;
    for (auto _ : state) {
        curl += CurlSeconds(patch);
        const GameRun run = RunGame(patch.server.url());
        game += run.seconds;
        maxFrame = std::max(maxFrame, run.maxFrameMs);
        meanFrame += run.meanFrameMs;
    }
    const double n = static_cast<double>(state.iterations()), mb = 50.0;
    state.counters["curl_MBps"] = mb * n / curl;
    state.counters["game_MBps"] = mb * n / game;
    state.counters["ratio"] = curl / game;
    state.counters["frame_max_ms"] = maxFrame;
    state.counters["frame_mean_ms"] = meanFrame / n;
}
BENCHMARK(BM_PatchDownload50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Dispose in the middle of a slow download: the worker is told to stop and joined.
void BM_PatchDispose(benchmark::State& state) {
    Patch& patch = SharedPatch();
    TempDir logs;
    // nginx sends a second's worth at once: at 64 KB/s each 256 KB file takes seconds.
    PatchServer slow(patch.dir / "out", logs / "slow.log", "64k");
    slow.Start();
    double worst = 0;
    for (auto _ : state) worst = std::max(worst, RunGame(slow.url(), 30).disposeMs);
    state.counters["dispose_max_ms"] = worst;
}
BENCHMARK(BM_PatchDispose)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
