#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>

namespace eng {

// The 64-bit Mersenne twister: the very words std::mt19937_64 gives for the same seed, in the same
// order. It twists and tempers a whole state's worth at a time in loops the compiler turns into
// vector code; the standard engine tempers word by word, and the game draws a lot (particles).
class Twister64 {
public:
    using result_type = uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }

    explicit Twister64(uint64_t seed) { Seed(seed); }
    void Seed(uint64_t seed);
    result_type operator()() {
        if (next_ == kWords) Refill();
        return out_[next_++];
    }

private:
    static constexpr size_t kWords = 312;
    static constexpr size_t kShift = 156;
    void Refill();

    uint64_t state_[kWords];
    uint64_t out_[kWords]{};  // the state tempered, handed out in turn
    size_t next_ = kWords;
};

// Every random draw of the game comes from here, so --seed makes a run repeatable.
class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.Seed(seed); }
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
    // draws that round up to 1 give the float just below it. The rounding is the plain conversion's,
    // without its branch on the top bit, which half of all draws would take: a word with the top bit
    // set is halved keeping its lowest bit as a sticky bit, and scaled by 2^-63 instead.
    static float Unit(uint64_t bits) {
        const uint64_t top = bits >> 63;
        const auto rounded = static_cast<float>(static_cast<int64_t>((bits >> top) | (bits & top)));
        const float u = rounded * std::bit_cast<float>(static_cast<uint32_t>((63 + top) << 23));  // 2^-64 or 2^-63
        return u < 1.0f ? u : 0x1.fffffep-1f;
    }

private:
    Twister64 gen_;
};

}  // namespace eng
