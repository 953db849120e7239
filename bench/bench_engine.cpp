#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"

namespace {

// One headless frame with nothing in the scene: the fixed cost every frame pays.
void BM_IdleFrame(benchmark::State& state) {
    eng::Engine engine({});
    for (auto _ : state) engine.StepFixed();
}
BENCHMARK(BM_IdleFrame);

// A page-sized tree: 8 panels of 8 rows of 4 elements, found by the full path of the last leaf.
void BM_FindByPath(benchmark::State& state) {
    eng::Engine engine({});
    eng::World& world = engine.world();
    eng::GameObject* root = world.CreateObject("UIRoot");
    for (int p = 0; p < 8; ++p) {
        auto* panel = world.CreateObject("Panel" + std::to_string(p), &root->transform());
        for (int r = 0; r < 8; ++r) {
            auto* row = world.CreateObject("Row" + std::to_string(r), &panel->transform());
            for (int e = 0; e < 4; ++e) world.CreateObject("Element" + std::to_string(e), &row->transform());
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(root->Find("Panel7/Row7/Element3"));
}
BENCHMARK(BM_FindByPath);

}  // namespace
