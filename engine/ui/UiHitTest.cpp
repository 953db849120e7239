#include "engine/ui/UiHitTest.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace eng {
namespace {

GameObject* Hit(const Transform& t, const UiPlacement& parent, Vec2 point) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || !UiTree::BlocksRaycasts(go)) return nullptr;
    UiPlacement p = UiLayout::Place(parent, t);
    bool inside = p.Contains(point);
    auto* list = go.GetComponent<ScrollList>();
    if (inside || !list || !list->enabled()) {
        for (size_t i = t.childCount(); i-- > 0;)
            if (GameObject* hit = Hit(*t.GetChild(i), p, point)) return hit;
    }
    if (!inside) return nullptr;
    for (const Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return &go;
    return nullptr;
}

}  // namespace

GameObject* UiHitTest::Pick(Vec2 position) const {
    auto canvases = UiTree::Canvases(world_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = Hit((*it)->transform(), UiLayout::Screen(), position)) return hit;
    return nullptr;
}

void UiHitTest::Install(Input& input) const {
    input.SetUiPicker([&world = world_](Vec2 p) { return UiHitTest(world).Pick(p); });
}

}  // namespace eng
