/*
 * Tells wall time as a start point plus the time elapsed since, taken from game time or from the
 * steady clock. Until Configure has run, Now gives the plain system time.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace eng {
namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double SystemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void Clock::Configure(std::optional<double> start, bool followGameTime) {
    start_ = start.value_or(SystemSeconds());
    // Elapsed real time is measured on the steady clock, so a change of the device's date during a
    // run doesn't make Now jump.
    realStart_ = SteadySeconds();
    followGameTime_ = followGameTime;
    configured_ = true;
}

double Clock::Now() const {
    const double now = configured_ ? start_ + (followGameTime_ ? gameTime_ : SteadySeconds() - realStart_) : SystemSeconds();
    // Not a number (an impossible start) reads as the earliest second.
    if (!(now > 0)) return 0;
    return std::min(now, static_cast<double>(kLatestSecond));
}

int64_t Clock::SecondsNow() const { return static_cast<int64_t>(std::floor(Now())); }

}  // namespace eng
