/*
 * Builds tweens around drivers that write to a transform or through callables, keeps them in one
 * list and steps that list on Tick. The factories hand their driver to Add, which wraps it in a
 * Tween, binds it to the target's life token if there is a target, and appends it; the caller gets
 * only a weak handle. Tick advances the playing top-level entries, then drops those that ended or
 * were taken over by a sequence. Sequences sit in the same list as tweens without a driver.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/ValueDriver.h"

namespace eng {
namespace {

// Transform accessors are template arguments so the calls inline into the driver.
template <auto Get, auto Set>
std::unique_ptr<TweenDriver> VectorDriver(Transform& t, Vec3 to) {
    // The Vec3{} start only fills the slot until Begin overwrites it with what Get returns. The
    // lambdas hold t by reference, so the tween must be bound to the transform's object, as the
    // callers do through Add.
    return MakeValueDriver(
        Vec3{}, to, [&t] { return (t.*Get)(); }, [&t](Vec3 v) { (t.*Set)(v); });
}

// One axis; the others keep whatever they are at each step, so two axis tweens can share a target.
template <auto Get, auto Set>
std::unique_ptr<TweenDriver> AxisDriver(Transform& t, float Vec3::*axis, float to) {
    return MakeValueDriver(
        0.f, to, [&t, axis] { return (t.*Get)().*axis; },
        [&t, axis](float v) {
            // Read afresh at each step: with linear X to 10 and Y to 4 from the origin, halfway X
            // writes (5, 0, 0), then Y reads that and writes (5, 2, 0).
            Vec3 p = (t.*Get)();
            p.*axis = v;
            (t.*Set)(p);
        });
}

}  // namespace

void TweenManager::Tick(float dt) {
    // A nested Tick would erase entries while the outer loop still indexes up to its old count.
    if (ticking_) {
        log::Error("tween: Tick called from inside a tween callback");
        return;
    }
    ticking_ = true;
    const double step = std::max(dt, 0.f);
    // Tweens made by callbacks during this tick are appended and wait for the next one.
    const size_t count = tweens_.size();
    // Indexed, because a callback that makes a tween may reallocate the vector; the Tween itself
    // stays put on the heap.
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        // A callback earlier in this loop may have killed this entry or placed it in a sequence,
        // which then drives its time.
        if (t.nested() || !t.alive()) continue;
        // Checked before playing(), so a paused tween whose object is gone is dropped too.
        if (t.linkBroken()) {
            t.Kill(false);
            continue;
        }
        if (t.playing()) t.Advance(step);
    }
    // A nested tween survives this, since its sequence holds a shared_ptr to it.
    std::erase_if(tweens_, [](const auto& t) { return t->nested() || !t->alive(); });
    ticking_ = false;
}

TweenHandle TweenManager::Scale(Transform& target, Vec3 to, float duration) {
    return Add(VectorDriver<&Transform::localScale, &Transform::SetLocalScale>(target, to), duration,
               &target.gameObject());
}

TweenHandle TweenManager::Move(Transform& target, Vec3 to, float duration) {
    return Add(VectorDriver<&Transform::position, &Transform::SetPosition>(target, to), duration,
               &target.gameObject());
}

TweenHandle TweenManager::LocalMove(Transform& target, Vec3 to, float duration) {
    return Add(VectorDriver<&Transform::localPosition, &Transform::SetLocalPosition>(target, to), duration,
               &target.gameObject());
}

// When a Move and a MoveX play on one target, both write each tick in list order, so the one made
// later decides x.
TweenHandle TweenManager::MoveX(Transform& target, float to, float duration) {
    return Add(AxisDriver<&Transform::position, &Transform::SetPosition>(target, &Vec3::x, to), duration,
               &target.gameObject());
}

TweenHandle TweenManager::MoveY(Transform& target, float to, float duration) {
    return Add(AxisDriver<&Transform::position, &Transform::SetPosition>(target, &Vec3::y, to), duration,
               &target.gameObject());
}

TweenHandle TweenManager::LocalMoveX(Transform& target, float to, float duration) {
    return Add(AxisDriver<&Transform::localPosition, &Transform::SetLocalPosition>(target, &Vec3::x, to),
               duration, &target.gameObject());
}

TweenHandle TweenManager::LocalMoveY(Transform& target, float to, float duration) {
    return Add(AxisDriver<&Transform::localPosition, &Transform::SetLocalPosition>(target, &Vec3::y, to),
               duration, &target.gameObject());
}

TweenHandle TweenManager::Path(Transform& target, std::vector<Vec3> waypoints, float duration,
                               PathType type) {
    return AddPath(target, false, std::move(waypoints), duration, type);
}

TweenHandle TweenManager::LocalPath(Transform& target, std::vector<Vec3> waypoints, float duration,
                                    PathType type) {
    return AddPath(target, true, std::move(waypoints), duration, type);
}

TweenHandle TweenManager::Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                               std::vector<Vec3> waypoints, float duration, PathType type) {
    if (waypoints.empty()) {
        log::Warning("tween: a path needs at least one waypoint");
        return {};
    }
    return Add(std::make_unique<PathDriver>(std::move(getter), std::move(setter), std::move(waypoints), type),
               duration, nullptr);
}

TweenHandle TweenManager::AddPath(Transform& target, bool local, std::vector<Vec3> waypoints, float duration,
                                  PathType type) {
    if (waypoints.empty()) {
        log::Warning("tween: a path for '" + target.gameObject().name() + "' needs at least one waypoint");
        return {};
    }
    return Add(std::make_unique<PathDriver>(target, local, std::move(waypoints), type), duration,
               &target.gameObject());
}

// The duration stays 0 until the layout at the start, so a sequence left empty and without delay
// completes on the first tick that advances it.
SequenceHandle TweenManager::Sequence() {
    auto sequence = std::make_shared<Tween>();
    tweens_.push_back(sequence);
    return SequenceHandle(sequence);
}

// Killed and nested entries stay in the list until the next Tick, so its size would count too
// many. Paused tweens do count.
size_t TweenManager::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& t) { return !t->nested() && t->alive(); }));
}

TweenHandle TweenManager::Add(std::unique_ptr<TweenDriver> driver, float duration, const Object* target) {
    // A duration of 0 is valid: the first step past the delay shows the last loop's end and
    // completes.
    if (duration < 0) {
        log::Warning("tween: negative duration " + std::to_string(duration) + " treated as 0");
        duration = 0;
    }
    auto tween = std::make_shared<Tween>(std::move(driver), duration);
    if (target) tween->BindTarget(target->lifeToken());
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

}  // namespace eng
