/*
 * Checks the clock's two modes: following game time, it reads as its start plus the game time;
 * otherwise it reads the system's time. Starts that are negative, too large or not a number still
 * give a second within its range.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <utility>

#include "engine/core/Clock.h"

namespace eng {
namespace {

TEST(ClockTest, HeadlessClockStartsWhereToldAndFollowsGameTime) {
    Clock clock;
    clock.Configure(1'700'000'000.25, /*followGameTime=*/true);
    EXPECT_EQ(clock.SecondsNow(), 1'700'000'000);
    clock.SetGameTime(3599.8);
    // The start's 0.25 and 3599.8 add up to 3600.05, and whole seconds drop the rest.
    EXPECT_EQ(clock.SecondsNow(), 1'700'003'600) << "an hour of game time is an hour on the clock";
    EXPECT_NEAR(clock.Now(), 1'700'003'600.05, 1e-3);
}

TEST(ClockTest, WindowClockFollowsRealTimeNotGameTime) {
    Clock clock;
    clock.Configure(std::nullopt, /*followGameTime=*/false);
    // A million seconds is over eleven days, far outside the 5 s allowed below.
    clock.SetGameTime(1e6);
    double system = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(clock.Now(), system, 5.0);
}

TEST(ClockTest, AClockOutsideItsRangeReadsAsTheNearestEnd) {
    const std::pair<double, int64_t> cases[] = {
        {9'300'000'001'700'000'910.0, Clock::kLatestSecond}, {1e308, Clock::kLatestSecond}, {-1e20, 0},
        {NAN, 0}, {2'147'483'648, 2'147'483'648},  // past 2038 in 64 bits
    };
    for (const auto& [start, seconds] : cases) {
        Clock clock;
        clock.Configure(start, /*followGameTime=*/true);
        EXPECT_EQ(clock.SecondsNow(), seconds) << start;
    }
}

}  // namespace
}  // namespace eng
