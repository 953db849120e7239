#pragma once

#include <cstdint>

namespace eng {

// Game time as the components see it. In fixed-step runs the time is derived from the frame count,
// so it never drifts: after 1800 frames of 1/30 s it is exactly 60.
class Time {
public:
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    int64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 30; }
    double realtimeSinceStartup() const { return realtime_; }

    // One frame of fixed length (headless).
    void AdvanceFixed(double step) {
        ++frameCount_;
        fixedFrames_ += 1;
        deltaTime_ = static_cast<float>(step);
        time_ = fixedBase_ + static_cast<double>(fixedFrames_) * step;
        realtime_ = time_;
    }
    // One frame of measured length (window).
    void AdvanceReal(double dt, double realtime) {
        ++frameCount_;
        deltaTime_ = static_cast<float>(dt);
        time_ += dt;
        fixedBase_ = time_;
        fixedFrames_ = 0;
        realtime_ = realtime;
    }

private:
    double time_ = 0;
    double fixedBase_ = 0;
    int64_t fixedFrames_ = 0;
    float deltaTime_ = 0;
    int64_t frameCount_ = 0;
    int targetFrameRate_ = 30;
    double realtime_ = 0;
};

}  // namespace eng
