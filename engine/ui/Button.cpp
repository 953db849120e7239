/*
 * Turns touches into clicks and keeps a graphic tinted to match the button's state. Update asks
 * IsInteractable, passes the touches to Track, which follows a single finger from press to
 * release, then applies the tint and invokes onClick_ last. finger_ is -1 while nothing is
 * pressed, and shown_ remembers the look last applied, so the graphic is written only on a change.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiHitTest.h"
#include "engine/render/PropReader.h"
#include "engine/ui/UiTree.h"

namespace eng {

void Button::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    TakeUpdates(true);
}

void Button::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    // None equals no look Update works out, so the new graphic gets its tint even if the look is
    // unchanged.
    shown_ = Look::None;
    TakeUpdates(true);
}

bool Button::IsInteractable() const {
    if (!interactable_) return false;
    const World& world = gameObject().world();
    // Only the list of groups is cached, until the lineage version moves; whether they are
    // interactable is asked on every call.
    if (!groupsKnown_ || groupsVersion_ != world.lineageVersion()) {
        groups_ = UiTree::GroupsAbove(gameObject());
        groupsVersion_ = world.lineageVersion();
        groupsKnown_ = true;
    }
    return UiTree::AllInteractable(groups_);
}

bool Button::OwnsHit(const Touch& touch) const {
    GameObject* hit = UiHitTest(gameObject().world()).PickFor(context_ ? context_->input : nullptr, touch);
    // A hit on a child object counts too, as long as the Button found from it is this one.
    return hit && hit->GetComponentInParent<Button>() == this;
}

void Button::Load(const nlohmann::json& props) { Apply(Read(props)); }

void Button::LoadKept(const std::shared_ptr<const nlohmann::json>& props, std::any& kept) {
    Apply(Kept<Loaded>(kept, [&] { return Read(*props); }));
}

Button::Loaded Button::Read(const nlohmann::json& props) const {
    PropReader p(props);
    return {p.Bool("interactable", interactable_), p.String("targetGraphic", targetPath_),
            p.Colour("normalColor", normalColor_), p.Colour("pressedColor", pressedColor_),
            p.Colour("disabledColor", disabledColor_)};
}

// SetColors comes last: it resets shown_ and asks for updates, which covers interactable_ as well.
// The path is only resolved in Awake, so a later load does not change the target.
void Button::Apply(const Loaded& loaded) {
    interactable_ = loaded.interactable;
    targetPath_ = loaded.targetPath;
    SetColors(loaded.normal, loaded.pressed, loaded.disabled);
}

void Button::SetColors(Color normal, Color pressed, Color disabled) {
    normalColor_ = normal;
    pressedColor_ = pressed;
    disabledColor_ = disabled;
    shown_ = Look::None;
    TakeUpdates(true);
}

void Button::Awake() {
    // A graphic set before Awake wins over the path.
    if (target_) return;
    if (targetPath_.empty()) {
        target_ = gameObject().GetComponent<Graphic>();
        return;
    }
    GameObject* go = gameObject().Find(targetPath_);
    target_ = go ? go->GetComponent<Graphic>() : nullptr;
    if (!target_)
        log::Error("Button '" + gameObject().name() + "': targetGraphic '" + targetPath_ + "' is not a child with a graphic");
}

void Button::Update() {
    const bool usable = IsInteractable();
    Input* input = context_ ? context_->input : nullptr;
    bool clicked = false;
    // Only a finger coming down can press the button, and only the one pressing it is followed.
    if (input && (finger_ >= 0 || FingerComesDown(*input))) {
        // Losing interactability in mid-press drops the finger, so its release cannot click.
        if (!usable) finger_ = -1;
        // The |= does not short-circuit, so Track sees every touch even after a click was found.
        for (const Touch& t : input->touches()) clicked |= Track(t, usable);
    }
    const Look look = !usable ? Look::Disabled : pressed() ? Look::Pressed : Look::Normal;
    if (shown_ != look) ApplyTint(usable);
    // Holding no finger and showing its tint, it has nothing to do until the next finger comes down.
    if (input && finger_ < 0 && shown_ == look) Rest(*input);
    // Invoked last, since a handler may change this button and the steps above rely on its state.
    if (clicked) onClick_.Invoke("button click");
}

// True when this touch completes a click.
bool Button::Track(const Touch& t, bool usable) {
    // The hit test comes last, so it runs only for a new touch that could start a press.
    if (t.phase == TouchPhase::Began && usable && finger_ < 0 && OwnsHit(t)) {
        finger_ = t.fingerId;
        downAt_ = t.position;
        const ScrollList* list = gameObject().GetComponentInParent<ScrollList>();
        inList_ = list && list->enabled();
    }
    if (t.fingerId != finger_) return false;
    const Vec2 travel = t.position - downAt_;
    // Measured straight from the press point: a travel of (3, 4) counts as 5. Past the threshold
    // the press is given up for good, as the same touch does not begin again.
    if (inList_ && std::hypot(travel.x, travel.y) > ScrollList::kDragThreshold) {
        finger_ = -1;
        return false;
    }
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return false;
    finger_ = -1;
    // Only the press and the release are hit-tested, so sliding off and back still clicks.
    return t.phase == TouchPhase::Ended && OwnsHit(t);
}

void Button::OnDisable() {
    // Cleared before the tint is worked out, and so that no old press is resumed on enabling.
    finger_ = -1;
    ApplyTint(IsInteractable());
}

void Button::ApplyTint(bool usable) {
    const Look look = !usable ? Look::Disabled : pressed() ? Look::Pressed : Look::Normal;
    if (look == shown_) return;
    Graphic* g = target_.get();
    // shown_ stays as it was without a graphic, so a later update tries again.
    if (!g) return;
    g->SetTint(look == Look::Disabled ? disabledColor_ : look == Look::Pressed ? pressedColor_ : normalColor_,
               look == Look::Disabled);
    shown_ = look;
}

}  // namespace eng
