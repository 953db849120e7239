#pragma once

namespace eng {

// Easing curves (Robert Penner's equations; the Back family overshoots by 1.70158).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1] (t outside is clamped). Every curve gives exactly 0 at 0 and
// exactly 1 at 1, so tweens land on their end values.
float Evaluate(Ease ease, float t);

}  // namespace eng
