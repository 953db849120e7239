#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {

class SequenceHandle;
class TweenManager;

// The settings and controls shared by TweenHandle and SequenceHandle. A handle never dangles: once
// its tween has ended (completed, killed, or its target destroyed) every call is a no-op and the
// queries read false. Setters return the handle for chaining.
template <class Self>
class BasicTweenHandle {
public:
    Self& SetEase(Ease ease) {
        return With([&](Tween& t) { t.SetEase(ease); });
    }
    // Timing (delay, loops) is read when the tween starts; later changes are refused with a warning.
    Self& SetDelay(float seconds) {
        return With([&](Tween& t) { t.SetDelay(seconds); });
    }
    // loops: how many times it plays, -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return With([&](Tween& t) { t.SetLoops(loops, type); });
    }
    // Ends the tween silently when owner is destroyed (in addition to its own target).
    Self& SetLink(const Object& owner) {
        return With([&](Tween& t) { t.SetLink(owner.lifeToken()); });
    }

    // Callbacks may kill tweens (this one too) and make new ones, which start on the next tick. One
    // that throws is logged as "tween callback: ..." and the tween goes on.
    Self& OnStart(std::function<void()> fn) { return On(Tween::Callback::Start, std::move(fn)); }
    // Every tick the tween moves, after the new value has been written.
    Self& OnUpdate(std::function<void()> fn) { return On(Tween::Callback::Update, std::move(fn)); }
    // At the end of every loop, the last one included.
    Self& OnStepComplete(std::function<void()> fn) {
        return On(Tween::Callback::StepComplete, std::move(fn));
    }
    Self& OnComplete(std::function<void()> fn) { return On(Tween::Callback::Complete, std::move(fn)); }

    // Pausing acts on top-level tweens; a sequence plays its members on its own clock.
    Self& Pause() {
        return With([](Tween& t) { t.SetPaused(true); });
    }
    Self& Play() {
        return With([](Tween& t) { t.SetPaused(false); });
    }
    // With complete, the tween jumps to its end values and calls OnComplete (its members' callbacks
    // stay silent); without, it stops where it is.
    void Kill(bool complete = false) {
        if (auto t = tween_.lock()) t->Kill(complete);
    }

    bool IsActive() const {
        auto t = tween_.lock();
        return t && t->alive();
    }
    bool IsPlaying() const {
        auto t = tween_.lock();
        return t && t->playing();
    }

protected:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

private:
    friend class SequenceHandle;

    template <class Fn>
    Self& With(Fn&& fn) {
        if (auto t = tween_.lock()) fn(*t);
        return static_cast<Self&>(*this);
    }
    Self& On(Tween::Callback which, std::function<void()> fn) {
        return With([&](Tween& t) { t.SetCallback(which, std::move(fn)); });
    }

    std::weak_ptr<Tween> tween_;
};

}  // namespace eng
