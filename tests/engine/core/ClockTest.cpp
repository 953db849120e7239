#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Clock.h"

namespace eng {
namespace {

TEST(ClockTest, HeadlessClockStartsWhereToldAndFollowsGameTime) {
    Clock clock;
    clock.Configure(1'700'000'000.25, /*followGameTime=*/true);
    EXPECT_EQ(clock.SecondsNow(), 1'700'000'000);
    clock.SetGameTime(3599.8);
    EXPECT_EQ(clock.SecondsNow(), 1'700'003'600) << "an hour of game time is an hour on the clock";
    EXPECT_NEAR(clock.Now(), 1'700'003'600.05, 1e-3);
}

TEST(ClockTest, WindowClockFollowsRealTimeNotGameTime) {
    Clock clock;
    clock.Configure(std::nullopt, /*followGameTime=*/false);
    clock.SetGameTime(1e6);
    double system = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(clock.Now(), system, 5.0);
}

}  // namespace
}  // namespace eng
