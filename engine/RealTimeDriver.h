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
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;
    // Longest frame the game is told about: a stall (a dragged window, a breakpoint) must not make
    // the game jump ahead by seconds at once.
    static constexpr double kMaxDelta = 0.25;

    // The real clock and sleep by default; tests hand in their own to check the pacing.
    explicit RealTimeDriver(Now now = Clock::now, SleepUntil sleepUntil = DefaultSleep);

    // One real-time frame: steps by the time since the previous one (clamped), then waits until the
    // next frame is due at the engine's target frame rate. The first frame steps one target frame.
    void StepReal(Engine& engine);

    // The two halves of a frame around the game's step: the delta to tell the game and the real
    // time since the driver started; then the wait until the next frame is due.
    struct Frame {
        double delta;
        double realtime;
    };
    Frame BeginFrame(int targetFrameRate);
    void EndFrame(int targetFrameRate);

    // What StepReal would tell the game for a frame that started `elapsed` seconds after the
    // previous one.
    static double ClampDelta(double elapsed, int targetFrameRate);

private:
    static void DefaultSleep(Clock::time_point until);

    Now now_;
    SleepUntil sleepUntil_;
    Clock::time_point start_;
    Clock::time_point last_{};
    Clock::time_point nextDue_{};
    bool started_ = false;
};

}  // namespace eng
