#pragma once

#include <cstdint>
#include <random>

namespace eng {

// Every random draw of the game comes from here, so --seed makes a run repeatable.
class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
    }
    // Float in [minInclusive, maxInclusive]: the floats std::uniform_real_distribution gives over
    // this engine, one draw each, without the standard's generic loop (particles draw a lot).
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return Unit(gen_()) * (maxInclusive - minInclusive) + minInclusive;
    }
    float Value() { return Range(0.0f, 1.0f); }

    // A 64-bit draw as a float in [0, 1): rounded to float, then scaled by 2^-64 (exact). The few
    // draws that round up to 1 give the float just below it.
    static float Unit(uint64_t bits) {
        const float u = static_cast<float>(bits) * 0x1p-64f;
        return u < 1.0f ? u : 0x1.fffffep-1f;
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
