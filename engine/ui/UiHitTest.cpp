#include "engine/ui/UiHitTest.h"

#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace eng {
namespace {

// A scroll list's cells take touches only inside its viewport.
bool ClipsChildren(const GameObject& go) {
    const auto* list = go.GetComponent<ScrollList>();
    return list && list->enabled();
}

bool TakesTouches(const GameObject& go) {
    bool takes = false;
    go.ForEachComponent<Graphic>([&takes](const Graphic& g) { takes |= g.enabled() && g.raycastTarget; });
    return takes;
}

GameObject* Hit(const Transform& t, const UiPlacement& parent, Vec2 point) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return nullptr;
    // Most leaves are labels and pictures that take no touches: they are passed over before any
    // geometry is worked out.
    const bool leaf = t.childCount() == 0;
    if (leaf && !TakesTouches(go)) return nullptr;
    if (!UiTree::BlocksRaycasts(go)) return nullptr;
    UiPlacement p = UiLayout::Place(parent, t);
    const bool inside = p.Contains(point);
    if (!leaf && (inside || !ClipsChildren(go))) {
        for (size_t i = t.childCount(); i-- > 0;)
            if (GameObject* hit = Hit(*t.GetChild(i), p, point)) return hit;
    }
    if (!inside) return nullptr;
    return leaf || TakesTouches(go) ? &go : nullptr;
}

GameObject* PickNow(const World& world, Vec2 position) {
    const auto& canvases = UiTree::Canvases(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = Hit((*it)->transform(), UiLayout::Screen(), position)) return hit;
    return nullptr;
}

// The answers of this frame by point, shared by everyone who asks; a change of the tree or the
// layout (and the end of the frame) drops them.
struct RecentPicks {
    uint64_t layout = 0;
    bool known = false;
    std::vector<std::pair<Vec2, GameObject*>> answers;
};

}  // namespace

GameObject* UiHitTest::Pick(Vec2 position) const {
    auto& recent = world_.Derived<RecentPicks>();
    if (!recent.known || recent.layout != world_.layoutVersion()) {
        recent.answers.clear();
        recent.layout = world_.layoutVersion();
        recent.known = true;
    }
    for (const auto& [at, hit] : recent.answers)
        if (at.x == position.x && at.y == position.y) return hit;
    GameObject* hit = PickNow(world_, position);
    recent.answers.emplace_back(position, hit);
    return hit;
}

void UiHitTest::Install(Input& input) const {
    input.SetUiPicker([&world = world_](Vec2 p) { return UiHitTest(world).Pick(p); });
}

}  // namespace eng
