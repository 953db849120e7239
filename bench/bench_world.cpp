// Cost of drawing the battle scene. Goal: 200 sprites and 2 emitters of 100 particles each drawn in
// well under a millisecond, so the world leaves the frame budget to the game.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldComponents.h"
#include "engine/world/WorldRenderer.h"

namespace {

// Layered figures (a root with four parts) spread along the battle line, and two emitters full of
// long-lived particles.
struct Scene {
    Scene() {
        eng::RegisterWorldComponents(registry, time, random);
        camera = static_cast<eng::Camera*>(world.CreateObject("Camera")->AddComponent(registry.Create("Camera")));
        camera->transform().SetPosition({0, 0, -10});
        for (int i = 0; i < 40; ++i) {
            eng::GameObject* figure = world.CreateObject("figure");
            figure->transform().SetPosition({static_cast<float>(i % 10) * 0.5f - 2.5f, static_cast<float>(i / 10) - 2, 0});
            figure->transform().SetLocalEulerAngles({0, 90, 0});
            AddSprite(figure, i);
            for (int part = 0; part < 4; ++part) {
                eng::GameObject* child = world.CreateObject("part", &figure->transform());
                child->transform().SetLocalPosition({0.1f * static_cast<float>(part), 0.3f, -0.01f * static_cast<float>(part)});
                child->transform().SetLocalEulerAngles({0, 0, 10.0f * static_cast<float>(part)});
                AddSprite(child, part);
            }
        }
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* go = world.CreateObject("sparks");
            auto* e = static_cast<eng::ParticleEmitter*>(go->AddComponent(registry.Create("ParticleEmitter")));
            e->sprite = "sprites/spark.svg";
            e->rate = 0;
            e->bursts = {{0, 100}};
            e->loop = false;
            e->duration = 100;
            e->lifetime = {1000, 1000};
            e->speed = {0.1f, 0.5f};
            e->coneAngle = 180;
            e->Play();
        }
        time.AdvanceFixed(1.0 / 30);
        world.StartPending();
        world.UpdateComponents();
    }

    void AddSprite(eng::GameObject* go, int order) {
        auto* s = static_cast<eng::SpriteRenderer*>(go->AddComponent(registry.Create("SpriteRenderer")));
        s->sprite = "sprites/hero_part_" + std::to_string(order) + ".svg";
        s->sortingOrder = order % 3;
        s->size = {0.6f, 0.6f};
    }

    eng::Time time;
    eng::Random random{1};
    eng::ComponentRegistry registry;
    eng::World world{registry};
    eng::Camera* camera = nullptr;
};

void BM_DrawBattleScene(benchmark::State& state) {
    Scene scene;
    eng::NullRenderer renderer;
    eng::WorldRenderer drawer(eng::ContentRoots("/content"));
    for (auto _ : state) {
        drawer.Draw(scene.world, renderer, *scene.camera);
        benchmark::DoNotOptimize(drawer.drawCount());
    }
    state.counters["drawn"] = static_cast<double>(drawer.drawCount());
}
BENCHMARK(BM_DrawBattleScene)->Unit(benchmark::kMicrosecond);

}  // namespace
