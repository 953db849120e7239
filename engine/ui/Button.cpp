#include "engine/ui/Button.h"

#include <cmath>
#include <memory>
#include <utility>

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
namespace {

// The resting buttons of a world, with the lineage stamp their groups were read at.
struct Resting {
    std::vector<Handle<Button>> buttons;
    uint64_t lineage = 0;
};

// Kept with the world; the input's hook holds it weakly, so it lets go once the world is gone.
struct RestingOf {
    std::shared_ptr<Resting> list = std::make_shared<Resting>();
    const Input* input = nullptr;  // the input whose frames wake them
};

}  // namespace

void Button::WakeResting(const World& world) {
    for (const Handle<Button>& b : std::exchange(world.Derived<RestingOf>().list->buttons, {}))
        if (Button* button = b.get()) {
            button->listed_ = false;
            button->TakeUpdates(true);
        }
}

void Button::Rest(Input& input) {
    const World& world = gameObject().world();
    RestingOf& rest = world.Derived<RestingOf>();
    if (rest.input != &input) {
        if (rest.input) return;  // buttons of one world that read other inputs stay awake
        rest.input = &input;
        input.EachFrameStart([weak = std::weak_ptr<Resting>(rest.list), &input, &world] {
            const std::shared_ptr<Resting> list = weak.lock();
            if (!list) return false;
            if (!list->buttons.empty() && (!input.touches().empty() || list->lineage != world.lineageVersion()))
                WakeResting(world);
            return true;
        });
    }
    Resting& list = *rest.list;
    // A list already resting on an older stamp keeps it, so that the change still wakes them all.
    if (list.buttons.empty()) list.lineage = world.lineageVersion();
    if (!listed_) list.buttons.emplace_back(this);
    listed_ = true;
    TakeUpdates(false);
}

void Button::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    TakeUpdates(true);
}

void Button::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    shown_ = Look::None;
    TakeUpdates(true);
}

bool Button::IsInteractable() const {
    if (!interactable_) return false;
    const World& world = gameObject().world();
    if (!groupsKnown_ || groupsVersion_ != world.lineageVersion()) {
        groups_ = UiTree::GroupsAbove(gameObject());
        groupsVersion_ = world.lineageVersion();
        groupsKnown_ = true;
    }
    return UiTree::AllInteractable(groups_);
}

bool Button::OwnsHit(const Touch& touch) const {
    GameObject* hit = UiHitTest(gameObject().world()).PickFor(context_ ? context_->input : nullptr, touch);
    return hit && hit->GetComponentInParent<Button>() == this;
}

void Button::Load(const nlohmann::json& props) {
    PropReader p(props);
    interactable_ = p.Bool("interactable", interactable_);
    targetPath_ = p.String("targetGraphic", targetPath_);
    SetColors(p.Colour("normalColor", normalColor_), p.Colour("pressedColor", pressedColor_),
              p.Colour("disabledColor", disabledColor_));
}

void Button::SetColors(Color normal, Color pressed, Color disabled) {
    normalColor_ = normal;
    pressedColor_ = pressed;
    disabledColor_ = disabled;
    shown_ = Look::None;
    TakeUpdates(true);
}

void Button::Awake() {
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
    // Most frames have no finger on the screen: nothing to track, and the tint changes only with
    // the state.
    if (finger_ < 0 && (!input || input->touches().empty())) {
        const Look look = usable ? Look::Normal : Look::Disabled;
        if (shown_ != look) ApplyTint(usable);
        if (input && shown_ == look) Rest(*input);
        return;
    }
    if (!usable) finger_ = -1;
    bool clicked = false;
    for (const Touch& t : input->touches()) clicked |= Track(t, usable);
    ApplyTint(usable);
    if (clicked) onClick_.Invoke("button click");
}

// True when this touch completes a click.
bool Button::Track(const Touch& t, bool usable) {
    if (t.phase == TouchPhase::Began && usable && finger_ < 0 && OwnsHit(t)) {
        finger_ = t.fingerId;
        downAt_ = t.position;
        const ScrollList* list = gameObject().GetComponentInParent<ScrollList>();
        inList_ = list && list->enabled();
    }
    if (t.fingerId != finger_) return false;
    const Vec2 travel = t.position - downAt_;
    if (inList_ && std::hypot(travel.x, travel.y) > ScrollList::kDragThreshold) {
        finger_ = -1;
        return false;
    }
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return false;
    finger_ = -1;
    return t.phase == TouchPhase::Ended && OwnsHit(t);
}

void Button::OnDisable() {
    finger_ = -1;
    ApplyTint(IsInteractable());
}

void Button::ApplyTint(bool usable) {
    const Look look = !usable ? Look::Disabled : pressed() ? Look::Pressed : Look::Normal;
    if (look == shown_) return;
    Graphic* g = target_.get();
    if (!g) return;
    g->SetTint(look == Look::Disabled ? disabledColor_ : look == Look::Pressed ? pressedColor_ : normalColor_,
               look == Look::Disabled);
    shown_ = look;
}

}  // namespace eng
