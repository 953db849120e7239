#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace {

// The showcase scene (world, particles, every widget) loaded and run for a second.
struct Showcase {
    static eng::Engine::Options Options() {
        eng::log::SetQuiet(true);
        eng::Engine::Options o;
        o.contentDir = BRINDLEWICK_SOURCE_DIR "/tests/fixtures/showcase";
        o.now = 0;
        o.seed = 7;
        return o;
    }
    Showcase() : engine(Options()) {
        engine.assets().LoadCatalog(engine.options().contentDir);
        engine.assets().LoadScene("Start", [] {});
        for (int i = 0; i < 30; ++i) engine.StepFixed();
    }
    eng::Engine engine;
};

// One showcase frame at the window's default 540x960 through SDL's software renderer: the CPU cost
// of a window frame without a GPU.
void BM_ShowcaseFrameSoftware540(benchmark::State& state) {
    Showcase showcase;
    auto renderer = eng::SdlRenderer::CreateSoftware({}, 540, 960);
    eng::Display display(showcase.engine, *renderer, true);
    display.Draw();  // warm the sprite and text caches
    for (auto _ : state) display.Draw();
}
BENCHMARK(BM_ShowcaseFrameSoftware540)->Unit(benchmark::kMillisecond);

// The layer's own share of that frame: layout, sorting and draw calls, with drawing itself a no-op.
void BM_ShowcaseFrameNullRenderer(benchmark::State& state) {
    Showcase showcase;
    eng::NullRenderer renderer;
    eng::Display display(showcase.engine, renderer, true);
    for (auto _ : state) display.Draw();
}
BENCHMARK(BM_ShowcaseFrameNullRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
