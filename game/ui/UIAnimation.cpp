/*
 * Builds the screens' shared tweens and returns each handle to the caller.
 */
#include "game/ui/UIAnimation.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {

eng::TweenHandle UIAnimation::PopIn(eng::Transform& element) {
    // Set before the tween is made, so the growth starts from half size whatever scale the element
    // had.
    element.SetLocalScale({0.5f, 0.5f, 0});
    return eng::Engine::Get().tweens().Scale(element, eng::Vec3::One(), 0.3f).SetEase(eng::Ease::OutBack);
}

eng::TweenHandle UIAnimation::PopOut(eng::Transform& element, int pageID, std::function<void()> beforeClose) {
    return eng::Engine::Get()
        .tweens()
        .Scale(element, {0.5f, 0.5f, 0.5f}, 0.2f)
        .SetEase(eng::Ease::InCubic)
        .OnComplete([pageID, beforeClose = std::move(beforeClose)] {
            // Runs while the page is still listed and its root still exists; the Close after it
            // destroys both, so the order matters to a callback that uses the page's elements.
            if (beforeClose) beforeClose();
            UIMgr::Instance().Close(pageID);
        });
}

// The getter and setter hold element by reference, so the link to its object is what keeps them
// from running after it has gone. The marker is read once, when the tween is built.
eng::TweenHandle UIAnimation::Slide(eng::Transform& element, const eng::Transform& marker) {
    // UI elements sit where their rectangles say, so the slide moves the rectangle, not the position.
    return eng::Engine::Get()
        .tweens()
        .To([&element] { return eng::UiLayout::WorldPosition(element).y; },
            [&element](float y) {
                // x is read afresh on each step, so only y is driven and a sideways move during
                // the slide is kept.
                eng::Vec3 at = eng::UiLayout::WorldPosition(element);
                eng::UiLayout::SetWorldPosition(element, {at.x, y, 0});
            },
            eng::UiLayout::WorldPosition(marker).y, 0.5f)
        .SetLink(element.gameObject());
}

}  // namespace FrameWork
