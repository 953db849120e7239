#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

// One camera shake: smooth noise on x and y whose strength falls from amplitude to zero over the
// duration. The noise is a pure function of the seed, so a run replays exactly.
class ImpulseShake {
public:
    ImpulseShake(float amplitude, float duration, float frequency, uint32_t seed);

    void Advance(float dt) { elapsed_ += dt; }
    bool finished() const { return elapsed_ >= duration_; }
    Vec2 Offset() const;

private:
    float amplitude_, duration_, frequency_;
    uint32_t seed_;
    float elapsed_ = 0;
};

}  // namespace eng
