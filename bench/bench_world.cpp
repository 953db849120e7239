// Cost of drawing the battle scene. Goal: 200 sprites and 2 emitters of 100 particles each drawn in
// well under a millisecond, so the world leaves the frame budget to the game. And the cost of a
// frame of what moves by itself there: the figures' animators and the buffs' emitters, the
// animators on their own (playing, and holding their last pose), and the battle's particle effects
// on their own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchWorld.h"
#include "engine/render/NullRenderer.h"
#include "engine/world/AnimationClip.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldRenderer.h"

namespace {

// Layered figures (a root with four parts) spread along the battle line, and two emitters full of
// long-lived particles.
struct Scene : BenchWorld {
    Scene() {
        camera = Add<eng::Camera>(*world.CreateObject("Camera"), "Camera");
        camera->transform().SetPosition({0, 0, -10});
        for (int i = 0; i < 40; ++i) {
            eng::GameObject* figure = world.CreateObject("figure");
            figure->transform().SetPosition({static_cast<float>(i % 10) * 0.5f - 2.5f, static_cast<float>(i / 10) - 2, 0});
            figure->transform().SetLocalEulerAngles({0, 90, 0});
            AddSprite(figure, i);
            for (int part = 0; part < 4; ++part) {
                eng::GameObject* child = world.CreateObject("part" + std::to_string(part), &figure->transform());
                child->transform().SetLocalPosition({0.1f * static_cast<float>(part), 0.3f, -0.01f * static_cast<float>(part)});
                child->transform().SetLocalEulerAngles({0, 0, 10.0f * static_cast<float>(part)});
                AddSprite(child, part);
            }
        }
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* go = world.CreateObject("sparks");
            auto* e = Add<eng::ParticleEmitter>(*go, "ParticleEmitter");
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

    // Every figure swings its four parts about z on a loop, as the hero's limbs do, and a dozen
    // looping emitters keep topping up a few particles each, mostly at their cap.
    void Animate() {
        AddAnimators();
        for (int i = 0; i < 12; ++i) {
            eng::GameObject* go = world.CreateObject("buff");
            go->transform().SetPosition({static_cast<float>(i) * 0.4f - 2.4f, 0, 0});
            auto* e = Add<eng::ParticleEmitter>(*go, "ParticleEmitter");
            e->rate = 10;
            e->maxParticles = 12;
            e->lifetime = {0.6f, 1.0f};
            e->speed = {0.5f, 1};
            e->coneAngle = 20;
            e->Play();
        }
        world.StartPending();
    }

    // loop false: a one-shot swing, which holds its last pose once played through.
    void AddAnimators(bool loop = true) {
        nlohmann::json tracks = nlohmann::json::array();
        for (int part = 0; part < 4; ++part)
            tracks.push_back({{"path", "part" + std::to_string(part)},
                              {"keys",
                               {{{"time", 0}, {"position", {0, 0.3f, 0}}, {"rotation", 0}},
                                {{"time", 0.3f}, {"position", {0.1f, 0.35f, 0}}, {"rotation", 20 + part}},
                                {{"time", 0.6f}, {"position", {0.05f, 0.3f, 0}}, {"rotation", -15}},
                                {{"time", 1.2f}, {"position", {0, 0.3f, 0}}, {"rotation", 0}}}}});
        const eng::AnimationClip swing = eng::AnimationClip::Parse(
            {{"name", "Swing"}, {"length", 1.2f}, {"loop", loop}, {"transforms", tracks}});
        for (size_t i = 0; i < world.roots().size(); ++i) {
            eng::GameObject& go = *world.roots()[i];
            if (go.name() != "figure") continue;
            auto* animator = Add<eng::Animator>(go, "Animator");
            animator->AddClip(swing);
            animator->Play("Swing", 0, static_cast<float>(i % 7) / 7);
            animators.push_back(animator);
        }
        world.StartPending();
    }

    void AddSprite(eng::GameObject* go, int order) {
        auto* s = Add<eng::SpriteRenderer>(*go, "SpriteRenderer");
        s->sprite = "sprites/hero_part_" + std::to_string(order) + ".svg";
        s->sortingOrder = order % 3;
        s->size = {0.6f, 0.6f};
    }

    eng::Camera* camera = nullptr;
    std::vector<eng::Animator*> animators;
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

void BM_AnimateBattleScene(benchmark::State& state) {
    Scene scene;
    scene.Animate();
    for (auto _ : state) {
        scene.time.AdvanceFixed(1.0 / 30);
        scene.world.UpdateComponents();
    }
}
BENCHMARK(BM_AnimateBattleScene)->Unit(benchmark::kMicrosecond);

// The animators alone, with a clip started somewhere every frame, as the hero starts a blow: the
// cost of posing 160 limbs and of finding a clip's limbs again.
void BM_AnimateFigures(benchmark::State& state) {
    Scene scene;
    scene.AddAnimators();
    size_t next = 0;
    for (auto _ : state) {
        scene.animators[next++ % scene.animators.size()]->Play("Swing");
        scene.time.AdvanceFixed(1.0 / 30);
        scene.world.UpdateComponents();
    }
}
BENCHMARK(BM_AnimateFigures)->Unit(benchmark::kMicrosecond);

// The animators once their blows are over, as a wall stands after its last crack: every limb holds
// its pose, which should cost next to nothing.
void BM_HeldFigures(benchmark::State& state) {
    Scene scene;
    scene.AddAnimators(false);
    for (eng::Animator* animator : scene.animators) animator->Play("Swing", 0, 1);
    for (auto _ : state) {
        scene.time.AdvanceFixed(1.0 / 30);
        scene.world.UpdateComponents();
    }
}
BENCHMARK(BM_HeldFigures)->Unit(benchmark::kMicrosecond);

// What the battle's effects cost a frame: auras topping up at their caps, hit sparks bursting
// under gravity every second, and the finished effects waiting in the pool, which should cost
// next to nothing.
void BM_ParticleEffects(benchmark::State& state) {
    BenchWorld bench;
    eng::World& world = bench.world;
    auto add = [&](float x) {
        eng::GameObject* go = world.CreateObject("fx");
        go->transform().SetPosition({x, 0, 0});
        return bench.Add<eng::ParticleEmitter>(*go, "ParticleEmitter");
    };
    for (int i = 0; i < 6; ++i) {
        eng::ParticleEmitter* aura = add(static_cast<float>(i));
        aura->rate = 14;
        aura->maxParticles = 18;
        aura->lifetime = {0.6f, 1.0f};
        aura->speed = {0.4f, 1.0f};
        aura->coneAngle = 50;
    }
    std::vector<eng::ParticleEmitter*> sparks;
    for (int i = 0; i < 6; ++i) {
        eng::ParticleEmitter* spark = add(static_cast<float>(i) + 0.5f);
        spark->rate = 0;
        spark->bursts = {{0, 16}};
        spark->maxParticles = 16;
        spark->loop = false;
        spark->duration = 0.2f;
        spark->lifetime = {0.25f, 0.45f};
        spark->speed = {3, 6.5f};
        spark->coneAngle = 75;
        spark->gravity = 10;
        sparks.push_back(spark);
    }
    for (int i = 0; i < 40; ++i) add(0)->playOnAwake = false;
    world.StartPending();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0)
            for (eng::ParticleEmitter* spark : sparks) spark->Play();
        bench.time.AdvanceFixed(1.0 / 30);
        world.UpdateComponents();
    }
}
BENCHMARK(BM_ParticleEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
