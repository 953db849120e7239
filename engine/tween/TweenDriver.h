#pragma once

namespace eng {

// What a tween animates: it reads its start value when the tween starts (after the delay, so a
// tween queued behind another starts from where that one ended) and writes the eased progress.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Begin() = 0;
    // eased is 0 at the start and exactly 1 at the end; overshooting eases go beyond [0, 1].
    virtual void Apply(float eased) = 0;
};

}  // namespace eng
