#pragma once

#include <memory>

#include "engine/tween/BasicTweenHandle.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

// A weak reference to a sequence: tweens placed on one timeline and played as one tween. A member
// must not have started yet; it leaves the manager and is played by the sequence from then on. The
// layout is fixed when the sequence starts (after its delay); changes after that are refused.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;

    // After everything placed so far.
    SequenceHandle& Append(const TweenHandle& member) { return Place(Tween::Placement::Append, member, 0); }
    // Together with the previously placed tween.
    SequenceHandle& Join(const TweenHandle& member) { return Place(Tween::Placement::Join, member, 0); }
    // At `seconds` from the sequence's start, whatever else is placed.
    SequenceHandle& Insert(float seconds, const TweenHandle& member) {
        return Place(Tween::Placement::Insert, member, seconds);
    }
    SequenceHandle& AppendInterval(float seconds) { return Place(Tween::Placement::Interval, {}, seconds); }
    // Moves everything placed so far later by `seconds`.
    SequenceHandle& PrependInterval(float seconds) { return Place(Tween::Placement::Prepend, {}, seconds); }

    // A sequence can be a member of another one.
    operator TweenHandle() const { return TweenHandle(tween_); }

private:
    friend class TweenManager;
    explicit SequenceHandle(std::weak_ptr<Tween> tween) : BasicTweenHandle(std::move(tween)) {}

    SequenceHandle& Place(Tween::Placement how, const TweenHandle& member, float seconds) {
        if (auto s = tween_.lock()) s->Place(how, member.tween_.lock(), seconds);
        return *this;
    }
};

}  // namespace eng
