#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/assets/ResMgr.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/config/ConfigMgr.h"
#include "game/core/GameMgr.h"
#include "game/data/DataMgr.h"

namespace {

// The game started on the shipped content up to the level waiting idle, then the battle started
// from the given stage.
class Battle {
public:
    explicit Battle(int stage) {
        eng::log::SetQuiet(true);
        char pattern[] = "/tmp/brindlewick-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        eng::Engine::Options options;
        options.contentDir = BRINDLEWICK_SOURCE_DIR "/content";
        options.documentsDir = (dir_ / "documents").string();
        options.now = 1'700'000'000;
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->SetPrefs(eng::Prefs::Open(dir_ / "prefs.sqlite3"));
        engine_->registry().Register<FrameWork::GameMgr>("GameMgr");
        engine_->assets().LoadCatalog(options.contentDir);
        engine_->world().Instantiate(nlohmann::json{{"name", "GameMgr"},
                                                    {"components", {{{"type", "GameMgr"}}}},
                                                    {"children", {{{"name", "UIRoot"}, {"components", {{{"type", "Canvas"}}}}}}}});
        for (int frame = 0; frame < 300 && !Idle(); ++frame) engine_->StepFixed();
        DataMgr::Instance().setCurStageLevel(stage);
        CombatMgr::Instance().curChapterData->InitCombatChapterData(1001);
        CombatMgr::Instance().StartCombat();
    }
    ~Battle() {
        engine_.reset();
        FrameWork::ConfigMgr::Instance().Dispose();
        FrameWork::ResMgr::Instance().Dispose();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    eng::Engine& engine() { return *engine_; }

private:
    static bool Idle() {
        CombatMgr* combat = CombatMgr::Existing();
        BattleField* field = combat ? combat->battleField() : nullptr;
        return field && field->fsm()->curState && field->fsm()->curState->Index == LevelFSMStateID::FSMStateLevelIdle;
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

// One whole headless frame of a battle in full swing: the hero striking a wall that does not fall
// (stage 900), with hit bursts, cracks and the endless ground live.
void BM_CombatFrame(benchmark::State& state) {
    Battle battle(900);
    for (int i = 0; i < 30 * 6; ++i) battle.engine().StepFixed();  // walked up and fighting
    for (auto _ : state) battle.engine().StepFixed();
}
BENCHMARK(BM_CombatFrame);

// Ten minutes of battle from a new player's first wall (walls falling and new ones coming), as game
// seconds simulated per second of wall time.
void BM_TenMinutesOfBattle(benchmark::State& state) {
    for (auto _ : state) {
        Battle battle(1);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 30 * 600; ++frame) battle.engine().StepFixed();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["game_s_per_s"] = 600.0 / seconds;
        state.counters["stage"] = DataMgr::Instance().getCurStageLevel();
    }
}
BENCHMARK(BM_TenMinutesOfBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
