#pragma once

#include <memory>

#include "engine/tween/BasicTweenHandle.h"

namespace eng {

// A weak reference to one tween, for chaining settings and controlling it later. Empty when made
// by default or once the tween has ended.
class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    TweenHandle() = default;

private:
    friend class TweenManager;
    friend class SequenceHandle;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : BasicTweenHandle(std::move(tween)) {}
};

}  // namespace eng
