#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"

namespace eng {

enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // every other loop plays backwards
};

// One animation: a timeline (delay, loops, ease, callbacks) that drives either a driver or, for a
// sequence, the tweens placed on it. The TweenManager owns top-level tweens, a sequence owns its
// members; callers reach them through TweenHandle and SequenceHandle.
//
// Callbacks run guarded: one that throws is logged and the tween goes on. Callbacks may kill any
// tween (this one included) and create new ones; new tweens start on the next tick.
class Tween {
public:
    enum class Callback { Start, Update, StepComplete, Complete };
    enum class Placement { Append, Join, Insert, Interval, Prepend };

    Tween(std::unique_ptr<TweenDriver> driver, float duration);
    Tween();  // an empty sequence
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetEase(Ease ease);
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    // The tween dies silently with the object the token belongs to. A tween has two: the target it
    // writes to (set by the manager) and an explicit link (SetLink).
    void BindTarget(std::weak_ptr<const void> token) { target_ = {std::move(token), true}; }
    void SetLink(std::weak_ptr<const void> token) { link_ = {std::move(token), true}; }
    void SetCallback(Callback which, std::function<void()> fn);
    // Sequences only; refused with a warning once the sequence has started.
    void Place(Placement how, std::shared_ptr<Tween> member, float seconds);

    void Kill(bool complete);
    void SetPaused(bool paused) { paused_ = paused; }

    bool alive() const { return !killed_ && !completed_; }
    bool playing() const { return alive() && !paused_; }
    bool nested() const { return parent_ != nullptr; }
    bool linkBroken() const { return target_.expired() || link_.expired(); }

    // Top-level tweens: moves the clock on by dt seconds.
    void Advance(double dt);

private:
    struct Member {
        Placement how;
        float seconds;  // interval length or insert time
        std::shared_ptr<Tween> tween;
        double at = 0;  // start time inside the sequence, set when the sequence starts
    };
    struct Life {
        std::weak_ptr<const void> token;
        bool bound = false;
        bool expired() const { return bound && token.expired(); }
    };

    bool isSequence() const { return !driver_; }
    bool locked(const char* what) const;
    bool forward(int64_t loop) const { return loopType_ == LoopType::Restart || loop % 2 == 0; }
    double fullDuration() const { return delay_ + duration_ * loops_; }
    bool Rejects(const std::shared_ptr<Tween>& member) const;

    void Seek(double time, bool notify);
    void Render(int64_t loop, double fraction, bool notify);
    bool CatchUp(int64_t loop, bool notify);
    void SeekMembers(double time, bool notify);
    void RewindMembers();
    void EnsureBegun();
    void Layout();
    // Mostly there is nothing to call, checked here so that costs no call.
    bool Fire(Callback which) { return callbacks_[static_cast<size_t>(which)] ? Call(which) : !killed_; }
    bool Call(Callback which);

    // What a tick reads comes first, so a tween's hot state shares few cache lines.
    std::unique_ptr<TweenDriver> driver_;
    Tween* parent_ = nullptr;
    Life target_;
    Life link_;
    double duration_;  // one loop; a sequence's comes from its layout
    double delay_ = 0;
    int loops_ = 1;  // -1: endless
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;

    double time_ = 0;         // top level: seconds since creation, delay included
    double lastSeek_ = -1;    // member: where its sequence last put it, -1 before it was reached
    int64_t stepsDone_ = 0;   // loop ends reported
    int64_t loopShown_ = -1;  // sequence: the loop its members were last placed in
    bool begun_ = false;      // start values read
    bool laidOut_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    std::array<std::function<void()>, 4> callbacks_;
    std::vector<Member> members_;
};

}  // namespace eng
