/*
 * Turns a finger's position along a bar into a value between min_ and max_ and shows it through
 * the anchors of the fill and handle. Update passes the touches to Track, which follows one finger
 * at a time and sends its position through DragTo to SetValue. Load stores the child paths that
 * Awake later looks up.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "engine/render/PropReader.h"
#include "engine/ui/UiTree.h"

namespace eng {

// An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

float Slider::Constrain(float v) const {
    // std::clamp needs min_ not above max_, which SetRange and Load see to.
    v = std::clamp(v, min_, max_);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compared after constraining: with wholeNumbers, going from 3 to 3.4 stays at 3 and tells
    // nobody.
    if (value_ != before) onValueChanged_.Invoke("slider value changed", value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    // A max below min is raised to min, where Load throws. Listeners do not hear a value moved by
    // a new range.
    max_ = std::max(min, max);
    SetValueWithoutNotify(value_);
}

void Slider::Load(const nlohmann::json& props) {
    PropReader p(props);
    interactable = p.Bool("interactable", interactable);
    wholeNumbers = p.Bool("wholeNumbers", wholeNumbers);
    min_ = p.Float("minValue", min_);
    max_ = p.Float("maxValue", max_);
    if (max_ < min_) throw std::runtime_error("\"maxValue\" must not be below \"minValue\"");
    // Comes after the limits and wholeNumbers, which Constrain reads.
    value_ = Constrain(p.Float("value", value_));
    fillPath_ = p.String("fillRect", fillPath_);
    handlePath_ = p.String("handleRect", handlePath_);
}

GameObject* Slider::Child(const std::string& path, const char* property) const {
    if (path.empty()) return nullptr;
    GameObject* go = gameObject().Find(path);
    if (!go) log::Error("Slider '" + gameObject().name() + "': " + property + " '" + path + "' is not a child");
    return go;
}

void Slider::Awake() {
    // A child set from code before Awake wins over the path.
    if (!fill_) fill_ = Child(fillPath_, "fillRect");
    if (!handle_) handle_ = Child(handlePath_, "handleRect");
    UpdateVisuals();
}

void Slider::Update() {
    if (!interactable || !UiTree::GroupsInteractable(gameObject())) {
        // The drag is dropped, so a finger still down when the slider is usable again must be
        // lifted and put down anew.
        finger_ = -1;
        return;
    }
    if (const Input* input = context_ ? context_->input : nullptr)
        for (const Touch& t : input->touches()) Track(t);
}

void Slider::Track(const Touch& t) {
    if (t.phase == TouchPhase::Began && finger_ < 0) {
        GameObject* hit = UiHitTest(gameObject().world()).Pick(t.position);
        if (hit && hit->GetComponentInParent<Slider>() == this) finger_ = t.fingerId;
    }
    if (t.fingerId != finger_) return;
    // Runs for the first touch as well, so a press moves the value at once, and for the last,
    // before the finger is let go.
    DragTo(t.position);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) finger_ = -1;
}

void Slider::DragTo(Vec2 position) {
    // The fill's parent is measured because the fill's own width changes with the value.
    const Transform* area = fill_ && fill_->transform().parent() ? fill_->transform().parent() : &transform();
    auto corners = UiLayout::WorldCorners(*area);
    float left = std::min(corners[0].x, corners[2].x), width = std::abs(corners[2].x - corners[0].x);
    if (width <= 0) return;
    // With left 100 and width 200, a finger at 150 gives 0.25, which is 2.5 in a range of 0 to 10.
    float n = std::clamp((position.x - left) / width, 0.0f, 1.0f);
    SetValue(min_ + n * (max_ - min_));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (GameObject* fill = fill_.get()) {
        RectData& r = fill->transform().EnsureRect();
        r.anchorMin.x = 0;
        r.anchorMax.x = n;
    }
    if (GameObject* handle = handle_.get()) {
        RectData& r = handle->transform().EnsureRect();
        // Both anchors meet at one point, so the handle moves without stretching.
        r.anchorMin.x = r.anchorMax.x = n;
    }
}

}  // namespace eng
