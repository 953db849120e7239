#include "app/Status.h"

#include <cmath>

#include "engine/Engine.h"

namespace brindlewick {

nlohmann::ordered_json CollectStatus(eng::Engine& engine) {
    nlohmann::ordered_json status;
    status["frames"] = engine.time().frameCount();
    // Whole seconds print as integers ("game_seconds":60), the rest to the millisecond.
    double t = engine.time().time();
    if (std::abs(t - std::round(t)) < 1e-6)
        status["game_seconds"] = static_cast<int64_t>(std::llround(t));
    else
        status["game_seconds"] = std::round(t * 1000.0) / 1000.0;
    return status;
}

}  // namespace brindlewick
