#include <gtest/gtest.h>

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

}  // namespace
}  // namespace eng
