#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GreedyBot.h"
#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/data/DataMgr.h"

namespace {

using Game = MenuGame;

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

// An hour of the greedy bot from a fresh start: its steady taps, the skills screen rolled and
// pressed, every purchase written to the skill file, the videos; game seconds per wall second.
void BM_BotSession(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        eng::Engine& engine = game.engine();
        brindlewick::GreedyBot bot(engine);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 30 * 3600; ++frame) {
            bot.Act();
            engine.StepFixed();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["game_s_per_s"] = 3600.0 / seconds;
        state.counters["stage"] = DataMgr::Instance().getCurStageLevel();
    }
}
BENCHMARK(BM_BotSession)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
