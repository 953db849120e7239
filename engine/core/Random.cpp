#include "engine/core/Random.h"

namespace eng {
namespace {

constexpr uint64_t kUpper = ~uint64_t{0} << 31;
constexpr uint64_t kLower = ~kUpper;
constexpr uint64_t kTwist = 0xB5026F5AA96619E9;

// One word of the next state, from the word it replaces, the one after it and the one kShift on.
uint64_t Next(uint64_t word, uint64_t after, uint64_t far) {
    const uint64_t y = (word & kUpper) | (after & kLower);
    return far ^ (y >> 1) ^ ((0 - (y & 1)) & kTwist);  // branch-free: the loops vectorise
}

}  // namespace

void Twister64::Seed(uint64_t seed) {
    state_[0] = seed;
    for (size_t i = 1; i < kWords; ++i) state_[i] = 6364136223846793005 * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
    next_ = kWords;
}

void Twister64::Refill() {
    for (size_t k = 0; k < kWords - kShift; ++k) state_[k] = Next(state_[k], state_[k + 1], state_[k + kShift]);
    // An even count, so the compiler vectorises this loop too; the last two words follow on their own.
    for (size_t k = kWords - kShift; k < kWords - 2; ++k)
        state_[k] = Next(state_[k], state_[k + 1], state_[k + kShift - kWords]);
    state_[kWords - 2] = Next(state_[kWords - 2], state_[kWords - 1], state_[kShift - 2]);
    state_[kWords - 1] = Next(state_[kWords - 1], state_[0], state_[kShift - 1]);
    for (size_t k = 0; k < kWords; ++k) {
        uint64_t z = state_[k];
        z ^= (z >> 29) & 0x5555555555555555;
        z ^= (z << 17) & 0x71D67FFFEDA60000;
        z ^= (z << 37) & 0xFFF7EEE000000000;
        z ^= z >> 43;
        out_[k] = z;
    }
    next_ = 0;
}

}  // namespace eng
