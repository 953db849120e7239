#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Color.h"
#include "engine/world/TimedComponent.h"

namespace eng {

// Sprites shot out of the object's position, simulated in the world (they stay behind when the
// emitter moves). Emits at a steady rate and in bursts over a cycle of duration seconds, again and
// again when looping. Stop ends the emission; live particles finish their lives.
//
// Random draws come from the Random it is handed (the engine's seeded one), so runs repeat.
//
// Template properties (all optional): {"type": "ParticleEmitter", "sprite": "sprites/spark.svg",
// "rate": 10, "bursts": [{"time": 0, "count": 20}], "maxParticles": 100, "lifetime": [0.5, 1],
// "speed": [2, 4], "direction": 90 (degrees, 0 = +x, 90 = up), "coneAngle": 30 (either side),
// "gravity": 9.8 (units/s^2 down), "startSize": 0.2, "sizeOverLife": [1, 0] (factors),
// "startColor": "#FFFFFFFF", "endColor": "#FFFFFF00", "duration": 1, "loop": true,
// "playOnAwake": true, "sortingOrder": 0}.
class ParticleEmitter : public TimedComponent {
public:
    struct Burst {
        float time = 0;
        int count = 0;
    };
    // One live particle, as read out of the emitter.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float z = 0;
        float age = 0;
        float lifetime = 1;
    };

    std::string sprite;
    float rate = 10;            // particles per second
    std::vector<Burst> bursts;  // by rising time
    int maxParticles = 100;
    Vec2 lifetime{1, 1};  // range, seconds
    Vec2 speed{1, 1};     // range, world units per second
    float direction = 90;
    float coneAngle = 0;
    float gravity = 0;
    float startSize = 0.2f;
    Vec2 sizeOverLife{1, 1};
    Color startColor = Color::White();
    Color endColor = Color::White();
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    int sortingOrder = 0;

    void SetRandom(Random* random) { random_ = random; }

    void Play();
    void Stop() { emitting_ = false; }
    bool isEmitting() const { return emitting_; }
    // True while emitting or while any particle lives.
    bool isPlaying() const { return emitting_ || count_ > 0; }

    size_t particleCount() const { return count_; }
    Particle particle(size_t i) const {
        return {{at(kX)[i], at(kY)[i]}, {at(kVx)[i], at(kVy)[i]}, at(kZ)[i], at(kAge)[i], at(kLifetime)[i]};
    }
    // For behaviours that steer live particles: they may move them, not add or remove any.
    void MoveParticle(size_t i, Vec2 position, float z) {
        at(kX)[i] = position.x;
        at(kY)[i] = position.y;
        at(kZ)[i] = z;
    }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;  // world units

    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Update() override;

protected:
    const char* typeName() const override { return "ParticleEmitter"; }

private:
    void Age(float dt);
    void Drop(size_t died);
    bool WalkQuietly(float dt);
    void EmitOver(float dt);
    void Emit(int count);
    void Repack(size_t stride);

    // The live particles field by field, each field stride_ floats (whole blocks of a vector
    // register) of one buffer, so aging is a few straight loops the compiler vectorises. The live
    // ones are count_ floats from begin_; every other lifetime slot holds one never reached.
    enum Field { kX, kY, kVx, kVy, kZ, kAge, kLifetime, kFields };
    float* at(Field f) { return fields_.data() + f * stride_ + begin_; }
    const float* at(Field f) const { return fields_.data() + f * stride_ + begin_; }

    Random* random_ = nullptr;
    std::vector<float> fields_;
    size_t stride_ = 0;
    size_t begin_ = 0;
    size_t count_ = 0;
    // The last direction turned into a vector: without a cone every particle flies the same way.
    float lastAngle_ = NAN;
    Vec2 lastDirection_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    int emittedInCycle_ = 0;  // by the rate
    size_t nextBurst_ = 0;
};

}  // namespace eng
