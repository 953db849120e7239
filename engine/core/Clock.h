#pragma once

#include <cstdint>
#include <optional>

namespace eng {

// The UTC wall clock the game reads for "seconds-now" and dates. A run may fix where it starts
// (--now); headless runs then advance it with game time only, so runs are repeatable.
class Clock {
public:
    // The clock reads within 1970 .. 2^40 s (the year 36812): a device clock outside that range
    // is taken as its nearest end, so time arithmetic in 64 bits never overflows.
    static constexpr int64_t kLatestSecond = int64_t{1} << 40;

    // start: epoch seconds to begin at (nullopt = the system clock at start-up).
    // followGameTime: advance with game time (headless) instead of real time (window).
    void Configure(std::optional<double> start, bool followGameTime);
    // Called by the engine each frame with the current game time.
    void SetGameTime(double gameTime) { gameTime_ = gameTime; }

    // Seconds since 1970-01-01 00:00:00 UTC, with fraction, within 0 .. kLatestSecond.
    double Now() const;
    // Whole seconds of Now().
    int64_t SecondsNow() const;

private:
    double start_ = 0;
    double realStart_ = 0;
    double gameTime_ = 0;
    bool followGameTime_ = true;
    bool configured_ = false;
};

}  // namespace eng
