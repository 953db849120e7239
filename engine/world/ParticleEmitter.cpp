#include "engine/world/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <numbers>
#include <utility>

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
// Particles are stored and aged in blocks of this many floats, one vector register's worth.
constexpr size_t kBlock = 4;

// A lifetime no particle reaches: every slot outside the live run holds it, so none reads as dead.
constexpr float kNever = std::numeric_limits<float>::infinity();

// Whole blocks, so the loops become vector code with no scalar tail. The floats around the live
// run are leftovers: moving them along is harmless, nothing reads them, and their lifetime is never
// reached. Gives how many lives are over.
size_t Advance(size_t blocks, float dt, float fall, float* __restrict age, float* __restrict x, float* __restrict y,
               const float* __restrict vx, float* __restrict vy, const float* __restrict lifetime) {
    int over[kBlock] = {};  // per lane, summed once at the end
    for (size_t b = 0; b < blocks * kBlock; b += kBlock) {
        for (size_t k = 0; k < kBlock; ++k) age[b + k] += dt;
        for (size_t k = 0; k < kBlock; ++k) vy[b + k] -= fall;
        for (size_t k = 0; k < kBlock; ++k) x[b + k] += vx[b + k] * dt;
        for (size_t k = 0; k < kBlock; ++k) y[b + k] += vy[b + k] * dt;
        for (size_t k = 0; k < kBlock; ++k) over[k] += age[b + k] >= lifetime[b + k];
    }
    return static_cast<size_t>(std::accumulate(std::begin(over), std::end(over), 0));
}

// Copies one particle over another, every field (spelt out: it runs for each survivor moved up).
template <size_t... F>
void CopyParticle(float* fields, size_t stride, size_t to, size_t from, std::index_sequence<F...>) {
    ((fields[F * stride + to] = fields[F * stride + from]), ...);
}

// The whole count in x, rounded down. Counts are almost never negative, and there truncating is
// rounding down, without the library floor's work.
int Due(float x) { return x >= 0 ? static_cast<int>(x) : static_cast<int>(std::floor(x)); }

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
    TakeUpdates(true);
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

// Most frames of a cycle go on past the frame and bring no particle, by the rate or a burst: then
// only the cycle's clock moves, exactly as EmitOver would move it, without its loop and calls.
// False when the frame needs EmitOver.
inline bool ParticleEmitter::WalkQuietly(float dt) {
    if (duration <= 0 || dt >= duration - cycleTime_) return false;
    const float end = cycleTime_ + dt;
    const int due = Due(end * rate + kCountSlack);
    if (due > emittedInCycle_ || (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end)) return false;
    emittedInCycle_ = due;
    cycleTime_ = end;
    return true;
}

// Moves every particle, then drops the ones whose life is over. Inline in Update, its one caller,
// which runs for every live emitter every frame.
inline void ParticleEmitter::Age(float dt) {
    if (count_ == 0) return;
    const size_t from = begin_ / kBlock * kBlock;
    const size_t blocks = (begin_ + count_ + kBlock - 1) / kBlock - from / kBlock;
    float* base = fields_.data() + from;
    const size_t died = Advance(blocks, dt, gravity * dt, base + kAge * stride_, base + kX * stride_,
                                base + kY * stride_, base + kVx * stride_, base + kVy * stride_, base + kLifetime * stride_);
    if (died > 0) Drop(died);
}

void ParticleEmitter::Update() {
    // Spent: nothing to move until the next Play.
    if (count_ == 0 && !emitting_) return TakeUpdates(false);
    float dt = deltaTime();
    Age(dt);
    if (emitting_ && !WalkQuietly(dt)) EmitOver(dt);
}

// Drops that many particles whose life is over, keeping the order of the rest. The first-born die
// first as a rule: they are dropped by moving where the live run begins. Out of the aging loop, which
// runs every frame, so that loop stays lean.
void ParticleEmitter::Drop(size_t died) {
    size_t dead = 0;
    while (dead < count_ && at(kAge)[dead] >= at(kLifetime)[dead]) ++dead;
    std::fill_n(at(kLifetime), dead, kNever);
    begin_ += dead;
    count_ -= dead;
    // When only the first-born died, the rest stand as they are; otherwise they close up.
    if (dead != died) {
        const float* age = at(kAge);
        float* life = at(kLifetime);
        size_t kept = 0;
        while (kept < count_ && age[kept] < life[kept]) ++kept;
        float* fields = fields_.data() + begin_;
        for (size_t i = kept + 1; i < count_; ++i) {
            if (age[i] >= life[i]) continue;
            CopyParticle(fields, stride_, kept, i, std::make_index_sequence<kFields>());
            ++kept;
        }
        std::fill(life + kept, life + count_, kNever);
        count_ = kept;
    }
    if (count_ == 0) begin_ = 0;
}

// Moves the live run to the front of a buffer of the given stride (the same one when it fits).
void ParticleEmitter::Repack(size_t stride) {
    std::vector<float> grown(stride == stride_ ? 0 : stride * kFields);
    float* to = grown.empty() ? fields_.data() : grown.data();
    for (size_t f = 0; f < kFields; ++f) {
        const float* live = at(static_cast<Field>(f));
        std::copy(live, live + count_, to + f * stride);  // never forwards onto itself: begin_ > 0 or a new buffer
    }
    std::fill(to + kLifetime * stride + count_, to + (kLifetime + 1) * stride, kNever);
    if (!grown.empty()) fields_ = std::move(grown);
    stride_ = stride;
    begin_ = 0;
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
        const int due = Due(end * rate + kCountSlack);
        if (due > emittedInCycle_) Emit(due - emittedInCycle_);  // most frames of a low rate add none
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
    if (count <= 0 || !random_ || count_ >= cap) return;
    PlanePose pose = PlanePose::Of(transform());
    for (int i = 0; i < count && count_ < cap; ++i) {
        float a = (direction + random_->Range(-coneAngle, coneAngle)) * kDegToRad;
        if (a != lastAngle_) {
            lastAngle_ = a;
            lastDirection_ = {std::cos(a), std::sin(a)};
        }
        Vec2 d = pose.ApplyVector(lastDirection_);
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        float v = random_->Range(speed.x, speed.y);
        Vec2 velocity = len > 0 ? d * (v / len) : Vec2{};
        // Room for the new particle's whole block: slide the run back while it fills at most half.
        const size_t need = (count_ + kBlock) / kBlock * kBlock;
        if (begin_ + need > stride_) Repack(need * 2 <= stride_ ? stride_ : std::max(stride_ * 2, kBlock * 2));
        const size_t n = count_++;  // from the live run's start
        at(kX)[n] = pose.position.x;
        at(kY)[n] = pose.position.y;
        at(kVx)[n] = velocity.x;
        at(kVy)[n] = velocity.y;
        at(kZ)[n] = pose.z;
        at(kAge)[n] = 0;
        at(kLifetime)[n] = std::max(random_->Range(lifetime.x, lifetime.y), 1e-3f);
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
