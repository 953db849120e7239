#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Frame deltas are floats, so a sum of frames lands a hair before or after an end it should hit;
// anything this close (in seconds, or in loops for loop ends) counts as on it.
constexpr double kEpsilon = 1e-5;
// Shorter loops count as instant: endless ones would otherwise report thousands of ends a frame.
constexpr double kMinDuration = 1e-4;

}  // namespace

Tween::Tween(std::unique_ptr<TweenDriver> driver, float duration)
    : driver_(std::move(driver)), duration_(duration) {}

Tween::Tween() : duration_(0), ease_(Ease::Linear) {}

void Tween::SetEase(Ease ease) {
    if (isSequence()) {
        log::Warning("tween: a sequence plays its members' eases; SetEase on it has no effect");
        return;
    }
    ease_ = ease;
}

void Tween::SetDelay(float seconds) {
    if (locked("SetDelay")) return;
    delay_ = std::max(seconds, 0.f);
}

void Tween::SetLoops(int loops, LoopType type) {
    if (locked("SetLoops")) return;
    if (loops == 0 || loops < -1) {
        log::Warning("tween: loops must be -1 (endless) or at least 1, not " + std::to_string(loops));
        return;
    }
    loops_ = loops;
    loopType_ = type;
}

void Tween::SetCallback(Callback which, std::function<void()> fn) {
    callbacks_[static_cast<size_t>(which)] = std::move(fn);
}

// The timing is read when a tween starts, and a sequence lays its members out when it starts.
bool Tween::locked(const char* what) const {
    bool fixed = begun_;
    for (const Tween* p = parent_; p && !fixed; p = p->parent_) fixed = p->laidOut_;
    if (fixed) log::Warning(std::string("tween: ") + what + " has no effect once the tween has started");
    return fixed;
}

void Tween::Place(Placement how, std::shared_ptr<Tween> member, float seconds) {
    if (laidOut_) {
        log::Warning("tween: a sequence cannot change once it has started");
        return;
    }
    const bool takesTween = how == Placement::Append || how == Placement::Join || how == Placement::Insert;
    if (takesTween && Rejects(member)) return;
    if (seconds < 0) {
        log::Warning("tween: negative time " + std::to_string(seconds) + " in a sequence treated as 0");
        seconds = 0;
    }
    if (member) member->parent_ = this;
    members_.push_back({how, seconds, std::move(member)});
}

bool Tween::Rejects(const std::shared_ptr<Tween>& member) const {
    const char* why = nullptr;
    if (!member || !member->alive())
        why = "that has ended";
    else if (member->nested())
        why = "that is already in a sequence";
    else if (member->begun_)
        why = "that is already running";
    for (const Tween* p = this; p && !why; p = p->parent_)
        if (p == member.get()) why = "that contains it";
    if (why) log::Warning(std::string("tween: a sequence cannot take a tween ") + why);
    return why != nullptr;
}

void Tween::Kill(bool complete) {
    if (killed_ || (completed_ && !nested())) return;
    killed_ = true;
    if (!complete || linkBroken()) return;
    EnsureBegun();
    Render(std::max(loops_, 1) - 1, 1.0, false);
    completed_ = true;
    Fire(Callback::Complete);
}

void Tween::Advance(double dt) {
    time_ += dt;
    // Mostly a plain tween is under way in its only loop, with no start, loop end or completion to
    // report: it only writes its value (what Seek would work out, without its other cases).
    if (started_ && !isSequence() && loops_ == 1 && duration_ >= kMinDuration) {
        const double t = time_ - delay_;
        const double cycles = t / duration_;
        if (t >= -kEpsilon && cycles < 1 - kEpsilon) {
            lastSeek_ = time_;
            Render(0, cycles, true);
            if (!killed_) Fire(Callback::Update);
            return;
        }
    }
    Seek(time_, true);
}

// Puts the tween at `time` seconds from its placement (delay included). Positions follow the time
// either way; callbacks fire only with notify, for the thresholds crossed since the last rewind.
void Tween::Seek(double time, bool notify) {
    lastSeek_ = time;
    const double t = time - delay_;
    if (t < -kEpsilon) {
        if (begun_) Render(0, 0, false);  // a sequence took its member back before its delay
        return;
    }
    EnsureBegun();
    if (notify && !started_) {
        started_ = true;
        if (!Fire(Callback::Start)) return;
    }
    // In loops; an exact loop end belongs to the loop that ends there, so each loop shows its end.
    const double cycles = duration_ < kMinDuration ? 0 : t / duration_;
    const bool finished = duration_ < kMinDuration || (loops_ > 0 && cycles >= loops_ - kEpsilon);
    const int64_t loop =
        finished ? std::max(loops_, 1) - 1 : static_cast<int64_t>(std::max(cycles - kEpsilon, 0.0));
    const double within = cycles - static_cast<double>(loop);
    const double fraction = finished || within >= 1 - kEpsilon ? 1.0 : within;
    if (isSequence() && !CatchUp(loop, notify)) return;
    Render(loop, fraction, notify);
    if (!notify || killed_ || !Fire(Callback::Update)) return;
    const int64_t ends = finished ? std::max(loops_, 1) : static_cast<int64_t>(cycles + kEpsilon);
    while (stepsDone_ < ends) {
        ++stepsDone_;
        if (!Fire(Callback::StepComplete)) return;
    }
    if (!finished || completed_) return;
    completed_ = true;
    Fire(Callback::Complete);
}

void Tween::Render(int64_t loop, double fraction, bool notify) {
    if (!forward(loop)) fraction = 1 - fraction;
    if (isSequence()) {
        SeekMembers(fraction * duration_, notify && forward(loop));
        return;
    }
    const float eased = Evaluate(ease_, static_cast<float>(fraction));
    Guarded("tween callback", [&] { driver_->Apply(eased); });
}

// A long step can cross loop ends: the members are first taken to the end of every loop they were
// in, and that loop's end is reported, so callbacks fire in order. False when a callback killed it.
bool Tween::CatchUp(int64_t loop, bool notify) {
    if (loopShown_ < 0) loopShown_ = 0;
    if (loop < loopShown_) {
        loopShown_ = loop;
        return true;
    }
    while (loopShown_ < loop) {
        Render(loopShown_, 1.0, notify);
        if (notify && killed_) return false;
        ++loopShown_;
        if (notify && stepsDone_ < loopShown_) {
            ++stepsDone_;
            if (!Fire(Callback::StepComplete)) return false;
        }
        if (forward(loopShown_)) RewindMembers();
    }
    return true;
}

void Tween::SeekMembers(double time, bool notify) {
    for (auto& m : members_) {
        if (!m.tween || m.tween->killed_) continue;
        Tween& member = *m.tween;
        if (member.linkBroken()) {
            member.killed_ = true;
            continue;
        }
        if (time - m.at < -kEpsilon && member.lastSeek_ < 0) continue;  // not reached yet
        const double local = std::clamp(time - m.at, 0.0, member.fullDuration());
        if (local == member.lastSeek_) continue;
        member.Seek(local, notify);
        if (notify && killed_) return;  // a member's callback killed the sequence
    }
}

// A new forward loop: the members go back to their start and may report their ends again.
void Tween::RewindMembers() {
    SeekMembers(0, false);
    for (auto& m : members_) {
        if (!m.tween) continue;
        Tween& member = *m.tween;
        member.stepsDone_ = 0;
        member.completed_ = false;
        member.loopShown_ = -1;
        member.RewindMembers();
    }
}

void Tween::EnsureBegun() {
    if (begun_) return;
    begun_ = true;
    if (isSequence())
        Layout();
    else
        Guarded("tween callback", [&] { driver_->Begin(); });
}

void Tween::Layout() {
    if (laidOut_) return;
    laidOut_ = true;
    double end = 0, previous = 0;
    for (size_t i = 0; i < members_.size(); ++i) {
        Member& m = members_[i];
        if (m.how == Placement::Interval) {
            end += m.seconds;
            continue;
        }
        if (m.how == Placement::Prepend) {
            for (size_t j = 0; j < i; ++j) members_[j].at += m.seconds;
            end += m.seconds;
            previous += m.seconds;
            continue;
        }
        Tween& member = *m.tween;
        if (member.isSequence()) member.Layout();
        if (member.loops_ < 0) {
            log::Warning("tween: an endless tween inside a sequence plays once");
            member.loops_ = 1;
        }
        m.at = m.how == Placement::Append ? end : m.how == Placement::Join ? previous : m.seconds;
        previous = m.at;
        end = std::max(end, m.at + member.fullDuration());
    }
    duration_ = end;
}

bool Tween::Call(Callback which) {
    auto& slot = callbacks_[static_cast<size_t>(which)];
    // Taken out while it runs, since the callback may replace itself.
    auto fn = std::exchange(slot, nullptr);
    Guarded("tween callback", fn);
    if (!slot) slot = std::move(fn);
    if (linkBroken()) killed_ = true;  // the callback destroyed what the tween writes to
    return !killed_;
}

}  // namespace eng
