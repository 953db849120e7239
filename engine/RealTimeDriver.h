#pragma once

#include <chrono>
#include <functional>

namespace eng {

class Engine;

// Runs the window's frames: each steps the game by the measured real time and then sleeps to hold
// the target frame rate. (Headless runs call Engine::StepFixed directly, as fast as the CPU allows.)
class RealTimeDriver {
public:
    using Clock = std::chrono::steady_clock;
    // Longest frame the game is told about: a stall (a dragged window, a breakpoint) must not make
    // the game jump ahead by seconds at once.
    static constexpr double kMaxDelta = 0.25;

    // One real-time frame: steps by the time since the previous one (clamped), then waits until the
    // next frame is due at the engine's target frame rate. The first frame steps one target frame.
    void StepReal(Engine& engine);

    // What StepReal would tell the game for a frame that started `elapsed` seconds after the
    // previous one.
    static double ClampDelta(double elapsed, int targetFrameRate);

private:
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_{};
    Clock::time_point nextDue_{};
    bool started_ = false;
};

}  // namespace eng
