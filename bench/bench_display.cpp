#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace {

eng::Engine::Options ShowcaseOptions(const std::string& content) {
    eng::Engine::Options o;
    o.contentDir = content;
    o.now = 0;
    o.seed = 7;
    return o;
}

// One frame of the showcase scene (world, particles, every widget) drawn at the window's default
// 540x960 through SDL's software renderer: the CPU cost of a window frame without a GPU.
void BM_ShowcaseFrameSoftware540(benchmark::State& state) {
    eng::log::SetQuiet(true);
    const std::string content = BRINDLEWICK_SOURCE_DIR "/tests/fixtures/showcase";
    eng::Engine engine(ShowcaseOptions(content));
    engine.assets().LoadCatalog(content);
    engine.assets().LoadScene("Start", [] {});
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    auto renderer = eng::SdlRenderer::CreateSoftware({}, 540, 960);
    eng::Display display(engine, *renderer, true);
    display.Draw();  // warm the sprite and text caches
    for (auto _ : state) display.Draw();
}
BENCHMARK(BM_ShowcaseFrameSoftware540)->Unit(benchmark::kMillisecond);

// The game's own share of that frame: layout, sorting and draw calls, with drawing itself a no-op.
void BM_ShowcaseFrameNullRenderer(benchmark::State& state) {
    eng::log::SetQuiet(true);
    const std::string content = BRINDLEWICK_SOURCE_DIR "/tests/fixtures/showcase";
    eng::Engine engine(ShowcaseOptions(content));
    engine.assets().LoadCatalog(content);
    engine.assets().LoadScene("Start", [] {});
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    eng::NullRenderer renderer;
    eng::Display display(engine, renderer, true);
    for (auto _ : state) display.Draw();
}
BENCHMARK(BM_ShowcaseFrameNullRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
