#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/storage/Prefs.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/core/CoreEvent.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "tests/engine/storage/TempDir.h"

namespace FrameWork {

// The player data on the tables of tests/fixtures/data, with its store and documents in a fresh
// folder (or a given one): an engine whose clock starts at kNow, the config loaded, then DataMgr
// started as start-up starts it. Restart() ends the run (as a quit) and starts a new one on the same
// folder; End() and Begin() let a test change the files between two runs.
class PlayerData {
public:
    static constexpr double kNow = 1'700'000'000;

    explicit PlayerData(double now = kNow) : temp_(std::in_place), dir_(temp_->path()) { Begin(now); }
    PlayerData(std::filesystem::path dir, double now) : dir_(std::move(dir)) { Begin(now); }
    ~PlayerData() { End(); }
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    DataMgr& Start() {
        DataMgr::Instance().Init();
        return DataMgr::Instance();
    }
    // A normal end (quit saves), then a new process on the same folder, started again.
    DataMgr& Restart(std::optional<double> now = std::nullopt) {
        const double at = now.value_or(engine_->clock().Now());
        engine_->Quit();
        End();
        Begin(at);
        return Start();
    }
    // The engine goes (the service's objects with it); nothing runs until Begin.
    void End() {
        if (!engine_) return;
        ConfigMgr::Instance().Dispose();
        ResMgr::Instance().Dispose();
        engine_.reset();
    }
    // A new engine on the folder with the config loaded; the player data is not started.
    void Begin(double now) {
        eng::Engine::Options options;
        options.contentDir = BRINDLEWICK_FIXTURES_DIR "/data";
        options.documentsDir = (dir_ / "documents").string();
        options.now = now;
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->SetPrefs(eng::Prefs::Open(prefsFile()));
        engine_->assets().LoadCatalog(options.contentDir);
        ResMgr::Instance().Init();
        ConfigMgr::Instance().Init();
        for (int frame = 0; frame < 10 && !ConfigMgr::InitFinished(); ++frame) engine_->StepFixed();
        if (!ConfigMgr::InitFinished()) throw std::runtime_error("the fixture tables did not load");
    }

    eng::Engine& engine() { return *engine_; }
    eng::Prefs& prefs() { return *engine_->prefs(); }
    std::filesystem::path documents() const { return dir_ / "documents"; }
    std::filesystem::path prefsFile() const { return dir_ / "prefs.sqlite3"; }
    void RunSeconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 30 + 0.5); i < n; ++i) engine_->StepFixed();
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    // Only when no folder is given: a child process killed mid-run would leave an unused one behind.
    std::optional<TempDir> temp_;
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

// Every event of the player data in the order raised, as "id:payload".
class EventLog {
public:
    EventLog() {
        for (int id : kTextEvents) EventMgr::AddEventListener<std::string>(id, &EventLog::Text);
        for (int id : kIntEvents) EventMgr::AddEventListener<int>(id, &EventLog::Int);
        Lines().clear();
    }
    ~EventLog() {
        for (int id : kTextEvents) EventMgr::RemoveEventListener<std::string>(id, &EventLog::Text);
        for (int id : kIntEvents) EventMgr::RemoveEventListener<int>(id, &EventLog::Int);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<std::string> Take() { return std::exchange(Lines(), {}); }

private:
    static constexpr int kTextEvents[] = {30, 31};
    static constexpr int kIntEvents[] = {32, 33, 3001};
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Text(const CoreEvent<std::string>& e) { Lines().push_back(std::to_string(e.EventType()) + ":" + e.Data()); }
    static void Int(const CoreEvent<int>& e) {
        Lines().push_back(std::to_string(e.EventType()) + ":" + std::to_string(e.Data()));
    }
};

}  // namespace FrameWork
