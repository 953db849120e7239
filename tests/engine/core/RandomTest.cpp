#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <utility>

namespace eng {
namespace {

// Hands out one chosen word, to reach the rounding edges no seed finds in a test's time.
struct OneWord {
    using result_type = uint64_t;
    static constexpr uint64_t min() { return 0; }
    static constexpr uint64_t max() { return ~uint64_t{0}; }
    uint64_t operator()() { return word; }
    uint64_t word;
};

// The engine is the standard's 64-bit twister word for word: across many refills, for seeds at
// the edges, and after a seed given mid-way, which must drop the words tempered for the old one.
TEST(RandomTest, TwisterGivesTheStandardEnginesWords) {
    for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{5489}, ~uint64_t{0}}) {
        Twister64 twister(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 2'000; ++i) ASSERT_EQ(twister(), standard()) << "seed " << seed << ", word " << i;
        twister.Seed(seed ^ 0x9E3779B97F4A7C15);
        standard.seed(seed ^ 0x9E3779B97F4A7C15);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(twister(), standard()) << "seed " << seed << " again, word " << i;
    }
    Twister64 byDefault(5489);
    for (int i = 1; i < 10'000; ++i) byDefault();
    EXPECT_EQ(byDefault(), 9981545732273789042u) << "the standard's check of its 10000th word";
}

// Runs repeat only if every float is the standard distribution's, bit for bit.
TEST(RandomTest, FloatDrawsAreTheStandardDistributionsBitForBit) {
    const uint64_t top = ~uint64_t{0};
    for (uint64_t word : {uint64_t{0}, uint64_t{1}, (uint64_t{1} << 40) - 1, (uint64_t{1} << 40) + (uint64_t{1} << 16),
                          (uint64_t{1} << 63) - 1, uint64_t{1} << 63, (uint64_t{1} << 63) + (uint64_t{1} << 39),
                          (uint64_t{1} << 63) + (uint64_t{1} << 39) + 1, top - (uint64_t{1} << 39) - 1, top - (uint64_t{1} << 39), top}) {
        OneWord engine{word};
        EXPECT_EQ(std::bit_cast<uint32_t>(Random::Unit(word)),
                  std::bit_cast<uint32_t>(std::generate_canonical<float, 24>(engine)))
            << std::hex << word;
    }

    Random random(7);
    std::mt19937_64 engine(7);
    const std::pair<float, float> ranges[] = {{0, 1}, {-30, 30}, {0.6f, 1.0f}, {2.5f, 5.5f}, {-1e6f, 3}, {0.12f, 0.18f}};
    for (int i = 0; i < 300'000; ++i) {
        const auto [lo, hi] = ranges[i % std::size(ranges)];
        const float expected = std::uniform_real_distribution<float>(lo, hi)(engine);
        ASSERT_EQ(std::bit_cast<uint32_t>(random.Range(lo, hi)), std::bit_cast<uint32_t>(expected)) << "draw " << i;
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f) << "an empty range draws nothing";
    EXPECT_EQ(random.Range(0, 1'000'000), std::uniform_int_distribution<int>(0, 999'999)(engine));
}

}  // namespace
}  // namespace eng
