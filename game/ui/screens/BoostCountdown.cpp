/*
 * Drives a once-a-second countdown on the engine's scheduler and turns seconds into clock text.
 */
#include "game/ui/screens/BoostCountdown.h"

#include <cstdio>
#include <memory>

#include "engine/Engine.h"

namespace FrameWork {

void BoostCountdown::Start(int left, const eng::Object& owner, std::function<void(int)> show) {
    Stop();
    // The count is shared because a lambda that is not mutable cannot change its own copy.
    // Start(10) shows 9 at once and 8 a second later.
    auto count = std::make_shared<int>(left);
    auto tick = [this, count, show = std::move(show)] {
        if (--*count >= 0) {
            show(*count);
            return;
        }
        *count = 0;
        Stop();
    };
    tick();
    seq_ = eng::Engine::Get().scheduler().Every(1, std::move(tick));
    seq_.AddTo(owner);
}

std::string BoostCountdown::calcuTime(int time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time / 3600, time % 3600 / 60, time % 60);
    return text;
}

}  // namespace FrameWork
