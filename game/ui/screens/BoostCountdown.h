#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"

namespace FrameWork {

// A boost's remaining time counted down once a second on a display, the first tick at once (so
// the display starts a second below the time left). It stops at zero and ends with its owner.
class BoostCountdown {
public:
    BoostCountdown() = default;
    BoostCountdown(const BoostCountdown&) = delete;
    BoostCountdown& operator=(const BoostCountdown&) = delete;
    ~BoostCountdown() { Stop(); }

    // Starts over from left (at least 1) seconds; show gets each new count.
    void Start(int left, const eng::Object& owner, std::function<void(int)> show);
    void Stop() { seq_.Dispose(); }

    // "{0:D2}:{1:D2}:{2:D2}" of hours (not wrapped at a day), minutes and seconds.
    static std::string calcuTime(int time);

private:
    eng::Subscription seq_;
};

}  // namespace FrameWork
