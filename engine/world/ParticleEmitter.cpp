#include "engine/world/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/world/PlanePose.h"
#include "engine/render/PropReader.h"

namespace eng {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Keeps rate x time from landing a hair under a whole count.
constexpr float kCountSlack = 1e-4f;

uint8_t Mix(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(Lerp(static_cast<float>(a), static_cast<float>(b), t)));
}

std::vector<ParticleEmitter::Burst> ParseBursts(const PropReader& p) {
    std::vector<ParticleEmitter::Burst> out;
    const auto* j = p.Find("bursts");
    if (!j) return out;
    if (!j->is_array()) p.Fail("bursts", "an array of {\"time\", \"count\"}");
    for (auto& b : *j) {
        PropReader burst(b, "bursts: ");
        if (!burst.Find("count")) burst.Fail("count", "given");
        out.push_back({burst.Float("time", 0), burst.Int("count", 0)});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

}  // namespace

void ParticleEmitter::Play() {
    emitting_ = true;
    cycleTime_ = 0;
    emittedInCycle_ = 0;
    nextBurst_ = 0;
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return {Mix(startColor.r, endColor.r, t), Mix(startColor.g, endColor.g, t), Mix(startColor.b, endColor.b, t),
            Mix(startColor.a, endColor.a, t)};
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize * Lerp(sizeOverLife.x, sizeOverLife.y, t);
}

void ParticleEmitter::Update() {
    float dt = deltaTime();
    Age(dt);
    if (emitting_) EmitOver(dt);
}

// Moves the living and packs them in the same pass, so each particle is touched once a frame.
void ParticleEmitter::Age(float dt) {
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        if (kept != i) particles_[kept] = p;  // until the first death each stays where it is
        ++kept;
    }
    particles_.resize(kept);
}

// Walks the emission cycle forward by dt, wrapping into new cycles while looping.
void ParticleEmitter::EmitOver(float dt) {
    if (duration <= 0) {
        emitting_ = false;
        return;
    }
    float left = dt;
    for (;;) {
        bool cycleEnds = left >= duration - cycleTime_;
        float end = cycleEnds ? duration : cycleTime_ + left;
        left -= end - cycleTime_;
        int due = static_cast<int>(std::floor(end * rate + kCountSlack));
        Emit(due - emittedInCycle_);
        emittedInCycle_ = due;
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end; ++nextBurst_) Emit(bursts[nextBurst_].count);
        cycleTime_ = end;
        if (!cycleEnds) return;
        if (!loop) {
            emitting_ = false;
            return;
        }
        cycleTime_ = 0;
        emittedInCycle_ = 0;
        nextBurst_ = 0;
        if (left <= 0) return;
    }
}

void ParticleEmitter::Emit(int count) {
    const size_t cap = static_cast<size_t>(std::max(maxParticles, 0));
    // A full emitter draws nothing, so it need not work out where it stands either.
    if (count <= 0 || !random_ || particles_.size() >= cap) return;
    PlanePose pose = PlanePose::Of(transform());
    for (int i = 0; i < count && particles_.size() < cap; ++i) {
        float a = (direction + random_->Range(-coneAngle, coneAngle)) * kDegToRad;
        Vec2 d = pose.ApplyVector({std::cos(a), std::sin(a)});
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        float v = random_->Range(speed.x, speed.y);
        Particle p;
        p.position = pose.position;
        p.velocity = len > 0 ? d * (v / len) : Vec2{};
        p.z = pose.z;
        p.lifetime = std::max(random_->Range(lifetime.x, lifetime.y), 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Load(const nlohmann::json& props) {
    PropReader p(props);
    sprite = p.String("sprite", sprite);
    rate = p.Float("rate", rate);
    bursts = ParseBursts(p);
    maxParticles = p.Int("maxParticles", maxParticles);
    lifetime = p.Range("lifetime", lifetime);
    if (lifetime.x <= 0) p.Fail("lifetime", "greater than 0");
    speed = p.Range("speed", speed);
    direction = p.Float("direction", direction);
    coneAngle = p.Float("coneAngle", coneAngle);
    gravity = p.Float("gravity", gravity);
    startSize = p.Float("startSize", startSize);
    sizeOverLife = p.Vector2("sizeOverLife", sizeOverLife);
    startColor = p.Colour("startColor", startColor);
    endColor = p.Colour("endColor", endColor);
    duration = p.Float("duration", duration);
    if (duration <= 0) p.Fail("duration", "greater than 0");
    loop = p.Bool("loop", loop);
    playOnAwake = p.Bool("playOnAwake", playOnAwake);
    sortingOrder = p.Int("sortingOrder", sortingOrder);
}

void ParticleEmitter::Awake() {
    TimedComponent::Awake();
    if (!random_) log::Warning("ParticleEmitter on '" + gameObject().name() + "' has no random source and will not emit");
    if (playOnAwake) Play();
}

}  // namespace eng
