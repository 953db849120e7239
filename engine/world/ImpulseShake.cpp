/*
 * Computes a shake's offset from its elapsed time alone: value noise between hashed lattice
 * points, scaled by a fading strength.
 */
#include "engine/world/ImpulseShake.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Integer hash (lowbias32) mapped to [-1, 1].
float Lattice(int32_t i, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B9u ^ seed;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

float Noise(float x, uint32_t seed) {
    float cell = std::floor(x);
    float f = x - cell;
    // Smoothstep has zero slope at both ends, so neighbouring cells join without a kink.
    float s = f * f * (3 - 2 * f);
    auto i = static_cast<int32_t>(cell);
    return Lerp(Lattice(i, seed), Lattice(i + 1, seed), s);
}

}  // namespace

ImpulseShake::ImpulseShake(float amplitude, float duration, float frequency, uint32_t seed)
    : amplitude_(amplitude), duration_(std::max(duration, 0.0f)), frequency_(frequency), seed_(seed) {}

Vec2 ImpulseShake::Offset() const {
    // Also keeps a zero duration from reaching the division below.
    if (finished()) return {};
    float left = 1 - elapsed_ / duration_;
    // Squared fade: halfway through, a quarter of the amplitude is left.
    float strength = amplitude_ * left * left;
    float x = elapsed_ * frequency_;
    return {Noise(x, seed_) * strength, Noise(x, seed_ ^ 0x5bd1e995u) * strength};
}

}  // namespace eng
