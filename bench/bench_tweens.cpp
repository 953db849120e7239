// Tween manager cost per frame. Goal: a tick with 1,000 running tweens under 50 us.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace {

constexpr float kFrame = 1.f / 30;

// One object per tween, cycling through move, scale and value tweens; endless yoyos keep them all
// running however long the benchmark takes.
struct Scene {
    explicit Scene(int count) {
        values.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            eng::Transform& t = world.CreateObject("o")->transform();
            float& value = values[static_cast<size_t>(i)];
            const float f = static_cast<float>(i);
            switch (i % 3) {
                case 0:
                    tweens.Move(t, {f, 10, 0}, 1.f + f * 0.001f).SetLoops(-1, eng::LoopType::Yoyo);
                    break;
                case 1:
                    tweens.Scale(t, {2, 2, 2}, 0.5f)
                        .SetEase(eng::Ease::OutBack)
                        .SetLoops(-1, eng::LoopType::Yoyo);
                    break;
                default:
                    tweens.Value(0.f, f, 2.f, [&value](float v) { value = v; }).SetLoops(-1);
                    break;
            }
        }
    }

    eng::ComponentRegistry registry;
    eng::World world{registry};
    eng::TweenManager tweens;
    std::vector<float> values;
};

void BM_TickRunningTweens(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.tweens.Tick(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Short pop-ins as the combat makes them: each frame starts a batch and finishes an older one.
void BM_ChurnOfShortTweens(benchmark::State& state) {
    Scene scene(0);
    eng::Transform& t = scene.world.CreateObject("popup")->transform();
    const int perFrame = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) scene.tweens.Scale(t, {1, 1, 1}, 0.3f).SetEase(eng::Ease::OutBack);
        scene.tweens.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_ChurnOfShortTweens)->Arg(30)->Unit(benchmark::kMicrosecond);

// A button floating along a screen path under panels that stand still, as the main menu's energy
// drink does: one path tween, frames ending between ticks, an effect coming and going elsewhere.
void BM_FloatOnScreen(benchmark::State& state) {
    Scene scene(0);
    eng::World& world = scene.world;
    eng::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Transform* parent = &canvas->transform();
    for (const char* name : {"Menu", "Panel"}) {
        parent = &world.CreateObject(name, parent)->transform();
        parent->EnsureRect() = {{0, 0}, {1, 1}, {0, 0}, {-40, -40}, {.5f, .5f}};
    }
    eng::Transform& t = world.CreateObject("Drink", parent)->transform();
    t.EnsureRect();
    scene.tweens
        .Path([&t] { return eng::UiLayout::WorldPosition(t); }, [&t](eng::Vec3 p) { eng::UiLayout::SetWorldPosition(t, p); },
              {{200, 1200, 0}, {700, 1400, 0}, {300, 1500, 0}}, 6)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 5 == 0) world.Destroy(world.CreateObject("effect"));
        scene.tweens.Tick(kFrame);
        world.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatOnScreen);

}  // namespace
