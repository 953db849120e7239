#include <gtest/gtest.h>

#include <vector>

#include "engine/RealTimeDriver.h"

namespace eng {
namespace {

TEST(RealTimeDriverTest, FrameDeltasAreMeasuredButNeverJumpAhead) {
    struct Case {
        double elapsed;
        int fps;
        double delta;
    };
    const Case cases[] = {
        {0.034, 30, 0.034},             // an ordinary frame is told as it was
        {0.0, 30, 1.0 / 30},            // the first frame: one target frame
        {5.0, 30, RealTimeDriver::kMaxDelta},  // a stall is capped
        {-1.0, 60, 1.0 / 60},           // a clock that went backwards
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RealTimeDriver::ClampDelta(c.elapsed, c.fps), c.delta) << c.elapsed;
}

// The pacing on a clock of the test's own: each frame's work takes what the test says, a sleep
// moves the clock to the moment asked for.
class PacedFrames {
public:
    using Clock = RealTimeDriver::Clock;

    // Runs frames of the given work (seconds each) and returns the deltas told to the game.
    std::vector<double> Run(const std::vector<double>& work) {
        std::vector<double> deltas;
        for (const double w : work) {
            deltas.push_back(driver.BeginFrame(30).delta);
            now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(w));
            driver.EndFrame(30);
        }
        return deltas;
    }
    double Seconds() const { return std::chrono::duration<double>(now - Clock::time_point{}).count(); }

    Clock::time_point now{};
    int sleeps = 0;
    RealTimeDriver driver{[this] { return now; },
                          [this](Clock::time_point until) {
                              ++sleeps;
                              now = std::max(now, until);
                          }};
};

TEST(RealTimeDriverTest, LightFramesAreHeldToThirtyASecondAndSlowOnesNeverRushToCatchUp) {
    PacedFrames paced;
    const std::vector<double> light = paced.Run(std::vector<double>(60, 0.010));
    EXPECT_EQ(paced.sleeps, 60);
    EXPECT_NEAR(paced.Seconds(), 2.0, 1e-6) << "sixty light frames take two seconds";
    for (size_t i = 1; i < light.size(); ++i) EXPECT_NEAR(light[i], 1.0 / 30, 1e-6) << i;

    // A stretch of heavy frames falls behind; once the work is light again the frames come at the
    // target rate instead of a burst of short frames paying back the lost time.
    const std::vector<double> heavy = paced.Run(std::vector<double>(10, 0.100));
    EXPECT_NEAR(heavy.back(), 0.100, 1e-6) << "a slow frame is told as it was";
    const std::vector<double> after = paced.Run(std::vector<double>(10, 0.010));
    for (size_t i = 1; i < after.size(); ++i) EXPECT_NEAR(after[i], 1.0 / 30, 1e-6) << i;

    PacedFrames stalled;
    EXPECT_DOUBLE_EQ(stalled.Run({5.0, 0.010}).back(), RealTimeDriver::kMaxDelta) << "a stall is capped";
}

}  // namespace
}  // namespace eng
