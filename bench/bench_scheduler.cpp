#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Scheduler.h"

namespace {

constexpr int kCount = 10'000;
constexpr double kFrame = 1.0 / 30.0;

// One frame of a scheduler holding 10,000 repeating timers with intervals from 0.5 s to 10 s and
// staggered phases, so a few dozen come due every frame, as in a busy game.
void BM_TickRepeating(benchmark::State& state) {
    double now = 0;
    eng::Scheduler scheduler([&now] { return now; });
    int fired = 0;
    std::vector<eng::Subscription> subs;
    for (int i = 0; i < kCount; ++i) {
        const double interval = 0.5 + (i % 20) * 0.5;
        subs.push_back(scheduler.Every(interval, [&fired] { ++fired; }, (i % 97) * 0.01));
    }
    int64_t frame = 0;
    for (auto _ : state) {
        now = static_cast<double>(++frame) * kFrame;
        scheduler.Tick();
    }
    state.counters["fired/frame"] = static_cast<double>(fired) / static_cast<double>(frame);
}
BENCHMARK(BM_TickRepeating);

// One frame of 10,000 per-frame streams.
void BM_TickEveryFrame(benchmark::State& state) {
    double now = 0;
    eng::Scheduler scheduler([&now] { return now; });
    int fired = 0;
    std::vector<eng::Subscription> subs;
    for (int i = 0; i < kCount; ++i) subs.push_back(scheduler.EveryFrame([&fired] { ++fired; }));
    int64_t frame = 0;
    for (auto _ : state) {
        now = static_cast<double>(++frame) * kFrame;
        scheduler.Tick();
    }
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_TickEveryFrame);

// Scheduling 10,000 one-shots and disposing all of them before they are due.
void BM_CreateAndDispose(benchmark::State& state) {
    double now = 0;
    eng::Scheduler scheduler([&now] { return now; });
    std::vector<eng::Subscription> subs;
    subs.reserve(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) subs.push_back(scheduler.After(1 + i * 0.001, [] {}));
        for (auto& s : subs) s.Dispose();
        subs.clear();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CreateAndDispose);

}  // namespace
