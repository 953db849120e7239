#pragma once

#include <concepts>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

namespace eng {

// Any scene object with an alpha (images, labels, canvas groups).
template <class T>
concept Fadable = std::derived_from<T, Object> && requires(T& graphic, float a) {
    { std::as_const(graphic).alpha() } -> std::convertible_to<float>;
    graphic.SetAlpha(a);
};

// Any scene object with a fill amount (radial and bar images).
template <class T>
concept Fillable = std::derived_from<T, Object> && requires(T& graphic, float a) {
    { std::as_const(graphic).fillAmount() } -> std::convertible_to<float>;
    graphic.SetFillAmount(a);
};

// The alpha from its value when the tween starts to `to`; ends with the graphic.
template <Fadable T>
TweenHandle Fade(TweenManager& tweens, T& graphic, float to, float duration) {
    return tweens
        .To([&graphic] { return graphic.alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, to,
            duration)
        .SetLink(graphic);
}

// The fill amount from its value when the tween starts to `to`; ends with the graphic.
template <Fillable T>
TweenHandle Fill(TweenManager& tweens, T& graphic, float to, float duration) {
    return tweens
        .To([&graphic] { return graphic.fillAmount(); }, [&graphic](float a) { graphic.SetFillAmount(a); },
            to, duration)
        .SetLink(graphic);
}

}  // namespace eng
