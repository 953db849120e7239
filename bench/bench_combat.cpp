#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/core/GameMgr.h"
#include "game/data/DataMgr.h"

namespace {

// The game started on the shipped content up to the level waiting idle, then the battle started
// from the given stage.
class Battle : public BenchGame {
public:
    explicit Battle(int stage)
        : BenchGame([](eng::ComponentRegistry& registry) { registry.Register<FrameWork::GameMgr>("GameMgr"); }, Idle) {
        DataMgr::Instance().setCurStageLevel(stage);
        CombatMgr::Instance().curChapterData->InitCombatChapterData(1001);
        CombatMgr::Instance().StartCombat();
    }

private:
    static bool Idle() {
        CombatMgr* combat = CombatMgr::Existing();
        BattleField* field = combat ? combat->battleField() : nullptr;
        return field && field->fsm()->curState && field->fsm()->curState->Index == LevelFSMStateID::FSMStateLevelIdle;
    }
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
