#include "engine/core/Clock.h"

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
    realStart_ = SteadySeconds();
    followGameTime_ = followGameTime;
    configured_ = true;
}

double Clock::Now() const {
    if (!configured_) return SystemSeconds();
    return start_ + (followGameTime_ ? gameTime_ : SteadySeconds() - realStart_);
}

int64_t Clock::SecondsNow() const { return static_cast<int64_t>(std::floor(Now())); }

}  // namespace eng
