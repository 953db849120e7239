#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathDriver.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueDriver.h"

namespace eng {

class Object;
class Transform;

// Creates, owns and plays every tween. The engine ticks it once per frame, after the scheduler.
// Tweens start on the first tick after they were made and read their start values then (after
// their delay). Transform tweens die silently with the transform's object; end values are exact.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Tick(float dt);

    // From `from` to `to`, handing every value to setter. Getters and setters are kept as they are
    // given (no std::function), so a step calls them directly.
    template <std::invocable<float> Set>
    TweenHandle Value(float from, float to, float duration, Set setter) {
        return Add(MakeValueDriver(from, to, nullptr, std::move(setter)), duration, nullptr);
    }
    template <std::invocable<Vec3> Set>
    TweenHandle Value(Vec3 from, Vec3 to, float duration, Set setter) {
        return Add(MakeValueDriver(from, to, nullptr, std::move(setter)), duration, nullptr);
    }
    // From what getter reads when the tween starts to `to`. Bind it to its owner with SetLink.
    template <class Get, std::invocable<float> Set>
        requires std::convertible_to<std::invoke_result_t<Get&>, float>
    TweenHandle To(Get getter, Set setter, float to, float duration) {
        return Add(MakeValueDriver(0.f, to, std::move(getter), std::move(setter)), duration, nullptr);
    }

    TweenHandle Scale(Transform& target, Vec3 to, float duration);
    TweenHandle Move(Transform& target, Vec3 to, float duration);
    TweenHandle LocalMove(Transform& target, Vec3 to, float duration);
    TweenHandle MoveX(Transform& target, float to, float duration);
    TweenHandle MoveY(Transform& target, float to, float duration);
    TweenHandle LocalMoveX(Transform& target, float to, float duration);
    TweenHandle LocalMoveY(Transform& target, float to, float duration);
    // Through the waypoints in world (Path) or local (LocalPath) space; empty if there are none.
    TweenHandle Path(Transform& target, std::vector<Vec3> waypoints, float duration,
                     PathType type = PathType::Linear);
    TweenHandle LocalPath(Transform& target, std::vector<Vec3> waypoints, float duration,
                          PathType type = PathType::Linear);
    // Through the waypoints from what getter reads when the tween starts, handing every point to
    // setter (UI elements, placed by their rectangles). Bind it to its owner with SetLink.
    TweenHandle Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> waypoints,
                     float duration, PathType type = PathType::Linear);

    SequenceHandle Sequence();

    // Top-level tweens still running or waiting (sequence members count as part of their sequence).
    size_t activeCount() const;

private:
    TweenHandle Add(std::unique_ptr<TweenDriver> driver, float duration, const Object* target);
    TweenHandle AddPath(Transform& target, bool local, std::vector<Vec3> waypoints, float duration,
                        PathType type);

    std::vector<std::shared_ptr<Tween>> tweens_;
    bool ticking_ = false;
};

}  // namespace eng
