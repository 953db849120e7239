#include "engine/RealTimeDriver.h"

#include <algorithm>
#include <thread>

#include "engine/Engine.h"

namespace eng {

double RealTimeDriver::ClampDelta(double elapsed, int targetFrameRate) {
    double frame = 1.0 / std::max(1, targetFrameRate);
    if (elapsed <= 0) return frame;
    return std::min(elapsed, kMaxDelta);
}

void RealTimeDriver::StepReal(Engine& engine) {
    auto now = Clock::now();
    double elapsed = started_ ? std::chrono::duration<double>(now - last_).count() : 0;
    if (!started_) nextDue_ = now;
    started_ = true;
    last_ = now;
    engine.StepReal(ClampDelta(elapsed, engine.time().targetFrameRate()),
                    std::chrono::duration<double>(now - start_).count());

    auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, engine.time().targetFrameRate())));
    nextDue_ += frame;
    auto after = Clock::now();
    if (nextDue_ > after)
        std::this_thread::sleep_until(nextDue_);
    else if (after - nextDue_ > frame * 4)
        nextDue_ = after;  // far behind: start pacing afresh instead of rushing to catch up
}

}  // namespace eng
