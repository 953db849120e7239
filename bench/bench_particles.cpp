// What the battle's hits cost in particles: a hit effect is six one-shot emitters that burst on
// their first frame and then only wait out their short cycle while the particles fly and fade. The
// auras of the combat skills and buffs, which stream particles for as long as they last and follow
// what they are on. And the draws that place each particle: the game's engine against the standard
// one, word for word the same, as the reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/Random.h"
#include "engine/world/ParticleEmitter.h"

namespace {

// A frame of three hit effects, one struck every 10 frames, each emitter a burst of `count` under
// a cone, as the hero's fist and foot hits are.
void BM_HitEffects(benchmark::State& state) {
    BenchWorld bench;
    eng::World& world = bench.world;
    std::vector<std::vector<eng::ParticleEmitter*>> hits(3);
    const int counts[] = {1, 1, 16, 5, 3, 6};
    for (size_t h = 0; h < hits.size(); ++h) {
        eng::GameObject* fx = world.CreateObject("hit");
        fx->transform().SetPosition({static_cast<float>(h), 0, 0});
        for (int count : counts) {
            eng::GameObject* go = world.CreateObject("part", &fx->transform());
            auto* e = bench.Add<eng::ParticleEmitter>(*go, "ParticleEmitter");
            e->rate = 0;
            e->bursts = {{0, count}};
            e->maxParticles = count;
            e->loop = false;
            e->duration = 0.2f;
            e->lifetime = {0.25f, 0.6f};
            e->speed = {2, 6.5f};
            e->direction = 150;
            e->coneAngle = count > 1 ? 70.0f : 0.0f;
            e->gravity = 10;
            e->playOnAwake = false;
            hits[h].push_back(e);
        }
    }
    world.StartPending();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 10 == 0) {
            std::vector<eng::ParticleEmitter*>& hit = hits[static_cast<size_t>(frame / 10) % hits.size()];
            hit.front()->transform().parent()->SetPosition({static_cast<float>(frame % 7), 0, 0});
            for (eng::ParticleEmitter* e : hit) e->Play();
        }
        ++frame;
        bench.time.AdvanceFixed(1.0 / 30);
        world.UpdateComponents();
    }
}
BENCHMARK(BM_HitEffects)->Unit(benchmark::kMicrosecond);

// A frame of eight looping auras at the rates of the skill and buff effects, each on an object that
// moves every frame, so each new particle's place is worked out afresh.
void BM_Auras(benchmark::State& state) {
    BenchWorld bench;
    eng::World& world = bench.world;
    std::vector<eng::GameObject*> holders;
    const float rates[] = {6, 8, 10, 12, 14, 16, 10, 6};
    for (float rate : rates) {
        eng::GameObject* fx = world.CreateObject("aura");
        eng::GameObject* go = world.CreateObject("Rise", &fx->transform());
        auto* e = bench.Add<eng::ParticleEmitter>(*go, "ParticleEmitter");
        e->rate = rate;
        e->maxParticles = static_cast<int>(rate * 1.4f);
        e->lifetime = {0.6f, 1.0f};
        e->speed = {1, 2};
        e->coneAngle = 50;
        holders.push_back(fx);
    }
    world.StartPending();
    int frame = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(frame++ % 90) * 0.05f;
        for (eng::GameObject* fx : holders) fx->transform().SetPosition({x, 0, 0});
        bench.time.AdvanceFixed(1.0 / 30);
        world.UpdateComponents();
    }
}
BENCHMARK(BM_Auras)->Unit(benchmark::kMicrosecond);

void BM_FloatDraws(benchmark::State& state) {
    eng::Random random{1};
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0.25f, 0.6f));
}
BENCHMARK(BM_FloatDraws);

// The same floats from the standard engine and distribution.
void BM_FloatDrawsStandard(benchmark::State& state) {
    std::mt19937_64 engine{1};
    for (auto _ : state) benchmark::DoNotOptimize(std::uniform_real_distribution<float>(0.25f, 0.6f)(engine));
}
BENCHMARK(BM_FloatDrawsStandard);

}  // namespace
