/*
 * Paces real-time frames: BeginFrame measures the time since the last frame began, the engine
 * steps by it, and EndFrame sleeps until the next due time. Due times advance by whole frames from
 * the first one, so small oversleeps do not add up.
 */
#include "engine/RealTimeDriver.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/Engine.h"

namespace eng {

RealTimeDriver::RealTimeDriver(Now now, SleepUntil sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)), start_(now_()) {}

void RealTimeDriver::DefaultSleep(Clock::time_point until) { std::this_thread::sleep_until(until); }

double RealTimeDriver::ClampDelta(double elapsed, int targetFrameRate) {
    double frame = 1.0 / std::max(1, targetFrameRate);
    // Covers the first frame, where BeginFrame passes 0. At 60 frames per second that gives 1/60
    // s, while a stall of 2 s is cut to 0.25 s below.
    if (elapsed <= 0) return frame;
    return std::min(elapsed, kMaxDelta);
}

void RealTimeDriver::StepReal(Engine& engine) {
    const Frame frame = BeginFrame(engine.time().targetFrameRate());
    engine.StepReal(frame.delta, frame.realtime);
    // The rate is read again because the game may have changed it during the step.
    EndFrame(engine.time().targetFrameRate());
}

RealTimeDriver::Frame RealTimeDriver::BeginFrame(int targetFrameRate) {
    const auto now = now_();
    const double elapsed = started_ ? std::chrono::duration<double>(now - last_).count() : 0;
    if (!started_) nextDue_ = now;
    started_ = true;
    last_ = now;
    return {ClampDelta(elapsed, targetFrameRate), std::chrono::duration<double>(now - start_).count()};
}

void RealTimeDriver::EndFrame(int targetFrameRate) {
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, targetFrameRate)));
    nextDue_ += frame;
    const auto after = now_();
    // At 60 frames per second, a lag up to about 67 ms keeps the old schedule, so the next frames
    // skip their sleep until they catch up.
    if (nextDue_ > after)
        sleepUntil_(nextDue_);
    else if (after - nextDue_ > frame * 4)
        nextDue_ = after;  // far behind: start pacing afresh instead of rushing to catch up
}

}  // namespace eng
