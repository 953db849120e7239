#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenDriver.h"

namespace eng {

// Interpolates a float or a Vec3 from a start to an end value through a setter. With a getter the
// start is read when the tween starts; with nullptr for the getter the given start is kept.
// Getter and setter are stored as they are (no std::function), so transform tweens inline.
template <class T, class Get, class Set>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(T from, T to, Get get, Set set)
        : from_(from), to_(to), get_(std::move(get)), set_(std::move(set)) {}

    void Begin() override {
        if constexpr (!std::is_same_v<Get, std::nullptr_t>) from_ = get_();
    }

    void Apply(float eased) override { set_(eased == 1.f ? to_ : from_ + (to_ - from_) * eased); }

private:
    T from_;
    T to_;
    [[no_unique_address]] Get get_;
    Set set_;
};

template <class T, class Get, class Set>
std::unique_ptr<TweenDriver> MakeValueDriver(T from, T to, Get get, Set set) {
    return std::make_unique<ValueDriver<T, Get, Set>>(from, to, std::move(get), std::move(set));
}

}  // namespace eng
