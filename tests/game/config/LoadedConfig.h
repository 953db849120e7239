#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"

namespace FrameWork {

// A config store on tables written for one test: a content folder holding them and a settings table
// that lists them, an engine on it, and the store's load started as start-up starts it.
class LoadedConfig {
public:
    using Tables = std::vector<std::pair<std::string, std::string>>;  // name, text

    explicit LoadedConfig(const Tables& tables) {
        std::string pattern = (std::filesystem::temp_directory_path() / "brindlewick-records-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary content folder");
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "tables");
        std::ofstream(dir_ / "catalog.json") << R"({"folders": [{"dir": "tables", "kind": "text", "ext": ".csv"}]})";
        Write(tables);
        eng::Engine::Options options;
        options.contentDir = dir_.string();
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->assets().LoadCatalog(dir_);
        ResMgr::Instance().Init();
        ConfigMgr::Instance().Init();
    }
    ~LoadedConfig() {
        ConfigMgr::Instance().Dispose();
        ResMgr::Instance().Dispose();
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    LoadedConfig(const LoadedConfig&) = delete;
    LoadedConfig& operator=(const LoadedConfig&) = delete;

    // Runs frames until the store has finished; false when it never does.
    bool Finish() {
        for (int frame = 0; frame < 10 && !ConfigMgr::InitFinished(); ++frame) engine_->StepFixed();
        return ConfigMgr::InitFinished();
    }
    // Writes the tables again with new texts and loads everything again.
    bool Reload(const Tables& tables) {
        Write(tables);
        ConfigMgr::Instance().Init();
        return Finish();
    }

private:
    void Write(const Tables& tables) {
        // One settings row more than it lists, keyed after the last listed one.
        std::string settings = "Id,ConfigName\n";
        for (size_t i = 0; i < tables.size(); ++i) settings += std::to_string(i + 1) + "," + tables[i].first + "\n";
        settings += std::to_string(tables.size() + 1) + ",-\n";
        std::ofstream(dir_ / "tables" / "ConfigSettings.csv") << settings;
        for (const auto& [name, text] : tables) std::ofstream(dir_ / "tables" / (name + ".csv")) << text;
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace FrameWork
