#include "engine/ui/RestingWidget.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// The resting widgets of a world, with the lineage stamp they went to rest at.
struct Resting {
    std::vector<Handle<RestingWidget>> widgets;
    uint64_t lineage = 0;
};

// Kept with the world; the input's hook holds it weakly, so it lets go once the world is gone.
struct RestingOf {
    std::shared_ptr<Resting> list = std::make_shared<Resting>();
    const Input* input = nullptr;  // the input whose frames wake them
};

}  // namespace

void RestingWidget::WakeResting(const World& world) {
    // Waking only flags the widgets for the updates, so the list can be walked in place; it keeps its
    // room for the next rest, which every widget on screen joins again after a tap.
    std::vector<Handle<RestingWidget>>& widgets = world.Derived<RestingOf>().list->widgets;
    for (const Handle<RestingWidget>& w : widgets)
        if (RestingWidget* widget = w.get()) {
            widget->listed_ = false;
            widget->TakeUpdates(true);
        }
    widgets.clear();
}

bool RestingWidget::FingerComesDown(const Input& input) {
    return std::ranges::any_of(input.touches(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

void RestingWidget::Rest(Input& input) {
    const World& world = gameObject().world();
    RestingOf& rest = world.Derived<RestingOf>();
    if (rest.input != &input) {
        if (rest.input) return;  // widgets of one world that read other inputs stay awake
        rest.input = &input;
        input.EachFrameStart([weak = std::weak_ptr<Resting>(rest.list), &input, &world] {
            const std::shared_ptr<Resting> list = weak.lock();
            if (!list) return false;
            if (!list->widgets.empty() &&
                (FingerComesDown(input) || input.wheelDelta() != 0 || list->lineage != world.lineageVersion()))
                WakeResting(world);
            return true;
        });
    }
    Resting& list = *rest.list;
    // A list already resting on an older stamp keeps it, so that the change still wakes them all.
    if (list.widgets.empty()) list.lineage = world.lineageVersion();
    if (!listed_) list.widgets.emplace_back(this);
    listed_ = true;
    TakeUpdates(false);
}

}  // namespace eng
