#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameComponents.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"

namespace {

// The shipped game started as the launcher starts it (every page class registered), headless, up
// to the main menu running over the battle it started.
class Game {
public:
    Game() {
        eng::log::SetQuiet(true);
        char pattern[] = "/tmp/brindlewick-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        eng::Engine::Options options;
        options.contentDir = BRINDLEWICK_SOURCE_DIR "/content";
        options.documentsDir = (dir_ / "documents").string();
        options.now = 1'700'000'000;
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->SetPrefs(eng::Prefs::Open(dir_ / "prefs.sqlite3"));
        brindlewick::RegisterGameComponents(engine_->registry());
        engine_->assets().LoadCatalog(options.contentDir);
        engine_->assets().LoadScene("Start", [] {});
        for (int frame = 0; frame < 300 && !FrameWork::UIMgr::Existing(); ++frame) engine_->StepFixed();
        for (int frame = 0; frame < 300 && !MenuOpen(); ++frame) engine_->StepFixed();
    }
    ~Game() {
        engine_.reset();
        FrameWork::ConfigMgr::Instance().Dispose();
        FrameWork::ResMgr::Instance().Dispose();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    eng::Engine& engine() { return *engine_; }

private:
    static bool MenuOpen() {
        FrameWork::UIMgr* ui = FrameWork::UIMgr::Existing();
        return ui && ui->GetPageIsOpened(FrameWork::EUIPageID::UIMainMenuPanel) &&
               !ui->GetPageIsOpened(FrameWork::EUIPageID::UILoading);
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

// One headless frame of the main menu over a battle in full swing: the hero striking, walls falling
// and paying (each kill updates the gold text, rains coins and checks the upgrade arrow), the health
// bars and damage numbers, the boost countdown, the chest's ring filling and the drink floating.
void BM_MainMenuFrame(benchmark::State& state) {
    Game game;
    DataMgr::Instance().AddGold("1000000000000");  // a rich player: the arrow shows
    for (int i = 0; i < 30 * 62; ++i) game.engine().StepFixed();  // chest and drink are out
    for (auto _ : state) game.engine().StepFixed();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// A whole session: an hour of play from a new player's first wall, with a finger tapping the play
// field every second, as game seconds simulated per second of wall time.
void BM_GameSession(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        eng::Engine& engine = game.engine();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 30 * 3600; ++frame) {
            if (frame % 30 == 0) engine.input().Down(0, {540, 900});
            if (frame % 30 == 2) engine.input().Up(0);
            engine.StepFixed();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["game_s_per_s"] = 3600.0 / seconds;
        state.counters["stage"] = DataMgr::Instance().getCurStageLevel();
    }
}
BENCHMARK(BM_GameSession)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
